// The families of behaviour routines. Each family file sets the table
// entries of its kinds; behaviour_table.cpp calls every register function.
#pragma once

#include "entity/behaviours/behaviour_table.h"

// Kinds 0, 1, 3, 4, 14: placeholders, timers, drops, smoke and shots.
void registerEffectRoutines(BehaviourTable& table);
// Kinds 5, 31, 64: creatures that watch, hop, hang and fly.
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
// Kinds 55, 60, 122: walkers and runners steered by scripts.
void registerWalkerRoutines(BehaviourTable& table);
// Kinds 62, 77, 79, 121, 151, 166, 220, 260: characters that stay put.
void registerPeopleRoutines(BehaviourTable& table);
// Kinds 65, 71: the bobbing bat and the floating jelly.
void registerFlyerRoutines(BehaviourTable& table);
// Kinds 111, 112, 150: the doubles of the player.
void registerDoubleRoutines(BehaviourTable& table);
// Kinds 76, 87, 211: icons and the life capsule.
void registerPickupRoutines(BehaviourTable& table);
// Kinds 52, 70, 78, 85, 100, 119, 120, 194, 300: scenery and the terminal.
void registerSceneryRoutines(BehaviourTable& table);
// Kinds 103, 146: the thrown shot and the strike.
void registerStrikeRoutines(BehaviourTable& table);
// Kinds 73, 359: water drops and the drip source.
void registerDripRoutines(BehaviourTable& table);
