// The families of behaviour routines. Each family file sets the table
// entries of its kinds; behaviour_table.cpp calls every register function.
#pragma once

#include "entity/behaviours/behaviour_table.h"

// Kinds 0, 1, 3, 4, 14: placeholders, timers, drops, smoke and shots.
void registerEffectRoutines(BehaviourTable& table);
// Kinds 5, 31: creatures that watch, hop, hang and fly.
void registerCreatureRoutines(BehaviourTable& table);
// Kinds 61, 221, 240: characters steered by scripts and villagers.
void registerCharacterRoutines(BehaviourTable& table);
