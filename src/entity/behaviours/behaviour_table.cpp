// The table of behaviour routines indexed by entity kind.
#include "entity/behaviours/behaviour_table.h"

#include "entity/behaviours/routines.h"

namespace {

// Every entry starts as noBehaviour, so a kind that no register function sets does nothing. The
// register functions run in this order, so when two of them set the same index, the later one
// wins.
BehaviourTable buildBehaviourTable() {
    BehaviourTable table{};
    for (BehaviourRoutine& routine : table)
        routine = noBehaviour;
    registerEffectRoutines(table);
    registerCreatureRoutines(table);
    registerCharacterRoutines(table);
    registerHostileRoutines(table);
    registerMachineRoutines(table);
    registerFurnitureRoutines(table);
    registerTownsfolkRoutines(table);
    registerTriggerRoutines(table);
    registerWalkerRoutines(table);
    registerPeopleRoutines(table);
    registerFlyerRoutines(table);
    registerDoubleRoutines(table);
    registerPickupRoutines(table);
    registerSceneryRoutines(table);
    registerStrikeRoutines(table);
    registerDripRoutines(table);
    return table;
}

// Ties EntityKindCount to 361 at compile time.
static_assert(std::tuple_size<BehaviourTable>::value == 361, "one behaviour routine per entity kind");

// Filled before main from plain function addresses; read every tick.
const BehaviourTable routines = buildBehaviourTable();

}  // namespace

void noBehaviour(Entity&) {}

// Returns the single const table built during static initialisation, so its entries never change
// after start-up.
const BehaviourTable& behaviourTable() {
    return routines;
}
