// The four entity lists, removing dead entities and the spawn operations.
#include "entity/entity.h"

#include <string>

#include "entity/bullets.h"
#include "entity/entity_local.h"
#include "entity/entity_table.h"
#include "runtime/log.h"
#include "runtime/trace_hooks.h"

namespace {

struct EntityLists {
    EntityList lists[EntityLayerCount];
};

EntityLists world;

const EntityKind SmokeKind = 4;
const EntityLayer SmokeLayer = 3;

// Casting to unsigned turns any negative layer into a huge value, so the one comparison rejects
// both ends of the range.
bool isLayer(EntityLayer layer) {
    return uint32_t(layer) < uint32_t(EntityLayerCount);
}

// Erases [first, last) from list, releasing the camera from each.
void destroyRange(EntityList& list, EntityList::iterator first, EntityList::iterator last) {
    // The camera is released from each entity before erase frees its storage; erasing first would
    // leave a following camera pointing into freed memory.
    for (EntityList::iterator it = first; it != last; ++it)
        releaseCameraFrom(*it);
    list.erase(first, last);
}

// Appends the entity when its list has room; the copy's address in the list.
Entity* appendWithinCapacity(const Entity& entity, EntityLayer layer) {
    EntityList& list = world.lists[layer];
    // Both sides widen to 64 bits so the unsigned size and a zero or negative capacity compare
    // without wrapping; until setLayerCapacity runs the capacity is 0 and every append is refused.
    if (int64_t(list.size()) >= int64_t(layerCapacity()))
        return nullptr;
    list.push_back(entity);
    traceEntitySpawned(list.back(), layer);
    return &list.back();
}

}  // namespace

EntityList& entityList(EntityLayer layer) {
    // A layer outside 0 to EntityLayerCount - 1 goes to fatalError with the layer number in the
    // message.
    if (!isLayer(layer))
        fatalError(("Entity layer out of range: " + std::to_string(layer)).c_str());
    return world.lists[layer];
}

void copyEntityList(const EntityList& from, EntityList& to) {
    // Overwrites the entries both lists share in place, destroys what `to` holds beyond the length
    // of `from`, then appends the rest of `from`; e.g. from of 3 and to of 5 assigns 3 and
    // destroys 2.
    EntityList::iterator out = to.begin();
    EntityList::const_iterator in = from.begin();
    for (; in != from.end() && out != to.end(); ++in, ++out)
        *out = *in;
    destroyRange(to, out, to.end());
    for (; in != from.end(); ++in)
        to.push_back(*in);
}

void releaseCameraFrom(const Entity& entity) {
    if (isCameraTarget(&entity.x, &entity.y))
        setCameraTarget(nullptr, nullptr, 16);
}

// A zero-filled entity at a position with speeds and facing; the caller
// sets its other fields, then the table row is applied.
static Entity placedEntity(EntityKind kind, int32_t x, int32_t y, int32_t xVel, int32_t yVel,
                           int32_t direction) {
    Entity entity;
    entity.x = x;
    entity.y = y;
    entity.xVel = xVel;
    entity.yVel = yVel;
    entity.kind = kind;
    entity.direction = direction;
    return entity;
}

Entity* spawnEntity(EntityKind kind, int32_t x, int32_t y, int32_t xVel, int32_t yVel,
                    int32_t direction, Entity* parent, EntityLayer layer) {
    if (!isLayer(layer) || !isEntityKind(kind))
        return nullptr;
    // The table row is applied after position, speeds, kind and parent are set; it fills the
    // kind's fixed properties and the alive condition without writing those.
    Entity entity = placedEntity(kind, x, y, xVel, yVel, direction);
    entity.parent = parent;
    applyEntityTable(entity, kind);
    return appendWithinCapacity(entity, layer);
}

void spawnEntityFull(EntityKind kind, int32_t x, int32_t y, int32_t xVel, int32_t yVel,
                     int32_t direction, EntityLayer layer, int32_t flagId, int32_t event,
                     int32_t state) {
    if (!isLayer(layer) || !isEntityKind(kind))
        return;
    Entity entity = placedEntity(kind, x, y, xVel, yVel, direction);
    // flagId, event and state are set before the table row, which does not write them.
    entity.flagId = flagId;
    entity.event = event;
    entity.state = state;
    applyEntityTable(entity, kind);
    appendWithinCapacity(entity, layer);
}

void smokeBurst(int32_t x, int32_t y, int32_t range, int32_t count) {
    // Range in units becomes whole world pixels, e.g. range 2048 gives r = 4; each drawn offset is
    // multiplied back by 512, so puffs sit on whole-pixel steps from the point.
    int r = range / 512;
    for (int32_t i = 0; i < count; ++i) {
        // The horizontal offset is drawn first.
        int dx = randomRange(-r, r);
        int dy = randomRange(-r, r);
        // A refused spawn (full smoke list) is ignored, so a burst may create fewer than count
        // puffs.
        spawnEntity(SmokeKind, x + dx * 512, y + dy * 512, 0, 0, 0, nullptr, SmokeLayer);
    }
}

void clearEntities() {
    for (EntityList& list : world.lists)
        destroyRange(list, list.begin(), list.end());
    // The bullets belong to the stage's actors and go with them.
    clearBullets();
}

int32_t countEntities() {
    size_t total = 0;
    for (const EntityList& list : world.lists)
        total += list.size();
    return int32_t(total);
}

void removeDeadEntities() {
    for (EntityList& list : world.lists) {
        // erase returns the iterator after the removed entity, so the loop advances only past
        // survivors and never skips the entity that follows a removal.
        for (EntityList::iterator it = list.begin(); it != list.end();) {
            if (it->condition != 0) {
                ++it;
                continue;
            }
            releaseCameraFrom(*it);
            it = list.erase(it);
        }
    }
}
