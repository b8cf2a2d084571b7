// The table of behaviour routines indexed by entity kind.
#include "entity/behaviours/behaviour_table.h"

namespace {

constexpr BehaviourTable buildBehaviourTable() {
    BehaviourTable table{};
    for (BehaviourRoutine& routine : table)
        routine = noBehaviour;
    // Kinds with a routine of their own take their entries here.
    return table;
}

constexpr BehaviourTable routines = buildBehaviourTable();
static_assert(routines.size() == 361, "one behaviour routine per entity kind");

}  // namespace

void noBehaviour(Entity&) {}

const BehaviourTable& behaviourTable() {
    return routines;
}
