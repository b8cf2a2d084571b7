// The behaviour routines: one per entity kind, indexed by kind.
#pragma once

#include <array>

#include "entity/entity.h"

// A kind's whole per-tick personality: moves, animates, spawns and kills.
using BehaviourRoutine = void (*)(Entity&);
using BehaviourTable = std::array<BehaviourRoutine, EntityKindCount>;

// The routine of every kind; kind n calls entry n.
const BehaviourTable& behaviourTable();

// The routine of kinds that do nothing.
void noBehaviour(Entity& entity);
