// The values an enemy's or boss's record holds in its `kind` field, each
// written once as a single-precision constant (why a float: play/chara.h).
// Bouncer and Boss2 both hold 2.0: they are never in the same list.
//
// These are not the kind numbers SpawnEnemy takes (enemy_spawn_kind and
// boss_spawn_kind in stage/spawn.h).
#pragma once

namespace enemy_record_kind {
constexpr float kBouncer = 2.0f;
constexpr float kRammer = 2.1f;
constexpr float kSprayer = 2.2f;
constexpr float kStepper = 2.3f;
constexpr float kRingShooter = 2.4f;
constexpr float kDrifter = 2.5f;  // also the large drifter of the game-over run
}  // namespace enemy_record_kind

namespace boss_record_kind {
constexpr float kBoss0 = 0.0f;  // the first boss, after stage 1
constexpr float kBoss1 = 1.0f;  // after stage 2
constexpr float kBoss2 = 2.0f;  // follows Boss1 at once
}  // namespace boss_record_kind
