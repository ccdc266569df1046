// The two stages' spawn tables and the enemy factory.
#pragma once

#include "play/groups.h"

class ShootGame;

// One frame of the current stage's spawn table (stage phases 1 and 2 only).
void RunSchedule(ShootGame& game);

// SpawnEnemy's listSelector.
namespace spawn_list {
enum : int { kBoss = 0, kOrdinary = 1 };
}  // namespace spawn_list

// SpawnEnemy's kind for each list: a number from 0, the spawn tables' word for
// the kind. The record it makes holds another value in `kind`
// (enemy_record_kind, boss_record_kind in enemy/kinds.h).
namespace enemy_spawn_kind {
enum : int { kBouncer, kRammer, kSprayer, kStepper, kRingShooter, kDrifter, kCount };
}  // namespace enemy_spawn_kind
namespace boss_spawn_kind {
enum : int { kBoss0, kBoss1, kBoss2, kCount };
}  // namespace boss_spawn_kind

// listSelector kOrdinary: an ordinary enemy of an enemy_spawn_kind; kBoss: a
// boss of a boss_spawn_kind. Anything else appends nothing.
void SpawnEnemy(EnemyGroupData& group, int listSelector, int kind, float x, float y);
