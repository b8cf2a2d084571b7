// Script commands that change, kill, find or follow existing entities.
#include "entity/entity.h"
#include "entity/entity_local.h"
#include "entity/entity_table.h"
#include "player/player.h"

namespace {

const int32_t ThrowSpeed = 512;

// Faces the player one way and sends it the other.
void facePlayer(Player& player, bool right) {
    player.condition &= ~(FaceLeft | FaceRight);
    player.condition |= right ? FaceRight : FaceLeft;
    player.xVel = right ? -ThrowSpeed : ThrowSpeed;
}

// The throw that comes before any entity is visited.
void throwPlayer(int32_t side) {
    Player* player = currentPlayer();
    if (player == nullptr)
        return;
    player->condition &= ~Inspecting;
    player->yVel = -ThrowSpeed;
    if (side == 2)
        facePlayer(*player, true);
    else if (side == 0)
        facePlayer(*player, false);
}

bool selects(int32_t code, const Entity& e, const EntityCommandArgs& args, EntityLayer layer) {
    switch (code) {
    case SetEntityState:
    case ChangeEntityKind:
    case KillEntity:
    case MoveEntity:
        return e.event == args.a0;
    case FollowEntity:
    case ThrowPlayer:
        return layer == 0 && e.event == args.a0;
    case KillEntityKind:
    case FindEntityKind:
        return e.kind == args.a0;
    default:
        return false;
    }
}

void apply(int32_t code, Entity& e, const EntityCommandArgs& args, EntityLayer layer) {
    switch (code) {
    case SetEntityState:
        e.state = args.a1;
        e.direction = args.a2;
        break;
    case ChangeEntityKind:
        // Only list 0 takes the new kind's row; the others keep their own.
        e.kind = args.a1;
        if (layer == 0)
            applyEntityTable(e, args.a1);
        e.direction = args.a2;
        break;
    case KillEntity:
    case KillEntityKind:
        e.condition = 0;
        break;
    case FollowEntity:
        followObject(&e, args.a1);
        break;
    case MoveEntity:
        e.x = tileToUnits(args.a1);
        e.y = tileToUnits(args.a2);
        e.direction = args.a3;
        break;
    case ThrowPlayer:
        if (Player* player = currentPlayer())
            facePlayer(*player, e.x >= player->x);
        break;
    }
}

}  // namespace

bool entityCommand(int32_t code, const EntityCommandArgs& args) {
    if (code == ThrowPlayer)
        throwPlayer(args.a0);
    // A kind without a table row would be read past the tables later.
    if (code == ChangeEntityKind && !isEntityKind(args.a1))
        return false;
    for (EntityLayer layer = 0; layer < EntityLayerCount; ++layer) {
        for (Entity& e : entityList(layer)) {
            if (!selects(code, e, args, layer))
                continue;
            if (code == FindEntityKind)
                return true;
            apply(code, e, args, layer);
        }
    }
    return false;
}
