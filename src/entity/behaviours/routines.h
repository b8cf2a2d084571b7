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
// Kinds 6, 7, 8, 24, 26, 28, 35: crawlers, hoppers, flyers and the guard.
void registerHostileRoutines(BehaviourTable& table);
// Kinds 16, 17, 18, 20, 22, 25, 44: save point, refill, doors, screens,
// teleporter, lift and turret.
void registerMachineRoutines(BehaviourTable& table);
// Kinds 15, 21, 23, 27, 32, 34, 37, 38, 43: chests, lights, scenery, signs,
// the fireplace and the board.
void registerFurnitureRoutines(BehaviourTable& table);
// Kinds 29, 30, 40, 42: watchers, resting characters and villagers.
void registerTownsfolkRoutines(BehaviourTable& table);
// Kinds 39, 46: invisible triggers.
void registerTriggerRoutines(BehaviourTable& table);
