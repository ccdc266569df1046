// Enemy bullets: looks 1..4 (small orb, ellipse, large orb, rose) and motion
// kinds 1..9.
#pragma once

#include "play/groups.h"

// What a bullet looks like (its `look`).
namespace bullet_look {
enum : int { kSmallOrb = 1, kEllipse, kLargeOrb, kRose };
}  // namespace bullet_look

// How a bullet moves, as SpawnEnemyBullet numbers it. ShortStraight is stored
// as a Straight bullet with a shorter life.
namespace bullet_kind {
enum : int {
  kStraight = 1,
  kLob,
  kRain,
  kBurst,
  kShard,
  kBounce,
  kSprinkler,
  kRetarget,
  kShortStraight
};
}  // namespace bullet_kind

// The value a bullet's record holds in `kind` for a motion kind 1..8: the same
// number as a float (why a float: play/chara.h). ShortStraight is held as Straight.
constexpr float BulletRecordKind(int kind) {
  return static_cast<float>(kind == bullet_kind::kShortStraight ? bullet_kind::kStraight : kind);
}

void SpawnEnemyBullet(int look, int kind, EnemyGroupData& group, float x, float y, float targetX,
                      float targetY, float vx, float vy);
