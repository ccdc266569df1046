// The two stages' spawn tables and the enemy factory.
#pragma once

#include "play/groups.h"

class ShootGame;

// One frame of the current stage's spawn table (stage phases 1 and 2 only).
void RunSchedule(ShootGame& game);

// SpawnEnemy's listSelector.
namespace spawn_list {
constexpr int kBoss = 0;
constexpr int kOrdinary = 1;
}  // namespace spawn_list

// listSelector 1: ordinary enemy of kind 0..5 (2.0..2.5); 0: boss of kind 0..2.
// Anything else appends nothing.
void SpawnEnemy(EnemyGroupData& group, int listSelector, int kind, float x, float y);
