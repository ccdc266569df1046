// The kind values stored in an enemy's or boss's `kind` field. They are
// compared exactly in single precision, so each is written once, here.
#pragma once

namespace enemy_kind {
constexpr float kBouncer = 2.0f;
constexpr float kRammer = 2.1f;
constexpr float kSprayer = 2.2f;
constexpr float kStepper = 2.3f;
constexpr float kRingShooter = 2.4f;
constexpr float kDrifter = 2.5f;  // also the large drifter of the game-over run
}  // namespace enemy_kind

namespace boss_kind {
constexpr float kBoss0 = 0.0f;  // the first boss, after stage 1
constexpr float kBoss1 = 1.0f;  // after stage 2
constexpr float kBoss2 = 2.0f;  // follows Boss1 at once
}  // namespace boss_kind
