// Boss0 (mary): turning rings and Rain sprays, then random bursts and a
// closing circle around the player, then fans with a gap towards the player.
#include <array>
#include <cmath>

#include "assets/catalog.h"
#include "enemy/enemy_steps.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/play_values.h"

namespace enemy {

namespace {

// Phase 2 runs the triangle mirrored: its tip on the left.
constexpr std::array<RouteStop, 3> kPhase2Route{{{900, 309, 1}, {900, 509, 2}, {700, 409, 0}}};

void RingsAndRain(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  if (boss.attackTimer == 0) {
    PlaySe(sound_slot::kEnemyShot);
    float theta = static_cast<float>(boss.ringAngle);
    for (int k = 0; k < 12; ++k, theta += 30.0f) {
      Fire(group, player, bullet_look::kSmallOrb, bullet_kind::kStraight, boss.x, boss.y,
           Heading(theta, 4));
    }
    boss.attackTimer = 50;
    boss.ringAngle += 15;  // half the ring's spacing: rings alternate between two orientations
  }
  const int arrivedAt = ArriveAndAdvance(boss, kTriangleRoute);
  if (arrivedAt >= 0) {
    PlaySe(sound_slot::kEnemyShot3);
    // Leaving the first corner throws a longer, faster spray.
    const int count = arrivedAt == 0 ? 13 : 10;
    const double leftward = arrivedAt == 0 ? -6 : -2;
    for (int i = 0; i < count; ++i) {
      const int a = KitRandom(1000);
      const int b = KitRandom(500);
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kRain, boss.x, boss.y,
           {static_cast<float>(leftward - a * 0.01), static_cast<float>(-5 - b * 0.01)});
    }
  }
  Glide(boss, 90.0f);
  boss.attackTimer -= 1;
}

// Bullets on a circle of radius 400 around the player, all closing in on it.
void CircleAroundPlayer(EnemyGroupData& group, PlayerPoint player) {
  float around = 0.0f;
  do {
    const double radians = Radians(around);
    const float bx = static_cast<float>(player.x + 400 * std::sin(radians));
    const float by = static_cast<float>(player.y + 400 * std::cos(radians));
    Fire(group, player, bullet_look::kLargeOrb, bullet_kind::kStraight, bx, by,
         HeadingRadians(AimRadians(bx, by, player.x, player.y), 1.5));
    around += static_cast<float>(KitRandom(2) * 50);
  } while (around < 1500.0f);
}

void BurstsAndCircles(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  if (boss.attackTimer == 0) {
    PlaySe(sound_slot::kEnemyShot);
    for (int i = 0; i < 50; ++i) {
      const int a = KitRandom(800);
      const int b = KitRandom(1000);
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kStraight, boss.x, boss.y,
           {static_cast<float>(4 - a * 0.01), static_cast<float>(5 - b * 0.01)});
    }
    boss.attackTimer = 100;
  }
  if (ArriveAndAdvance(boss, kPhase2Route) >= 0) {
    PlaySe(sound_slot::kEnemyShot3);
    CircleAroundPlayer(group, player);
  }
  Glide(boss, 50.0f);
  boss.attackTimer -= 1;
}

void FansAndRoses(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  if (boss.attackTimer == 0) {
    PlaySe(sound_slot::kEnemyShot2);
    // 33 bullets from 15 to 335 degrees off the player's direction leave a gap around it.
    const float base = AimDegrees(boss.x, boss.y, player.x, player.y) + 15.0f;
    for (int k = 0; k <= 32; ++k) {
      const float theta = base + static_cast<float>(10 * k);
      Fire(group, player, bullet_look::kLargeOrb, bullet_kind::kShortStraight, boss.x, boss.y,
           Heading(theta, 12));
    }
    boss.attackTimer = 15;
  }
  if (ArriveAndAdvance(boss, kTriangleRoute) >= 0) {
    PlaySe(sound_slot::kEnemyShot3);
    for (float vy : {1.0f, 0.0f, -1.0f}) {
      Fire(group, player, bullet_look::kRose, bullet_kind::kBurst, boss.x, boss.y, {-3.0f, vy});
    }
  }
  Glide(boss, 90.0f);
  boss.attackTimer -= 1;
}

}  // namespace

void UpdateBoss0(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  switch (boss.bossPhase) {
    case 1:
      RingsAndRain(boss, group, player);
      break;
    case 2:
      BurstsAndCircles(boss, group, player);
      break;
    case 3:
      FansAndRoses(boss, group, player);
      break;
    default:
      break;
  }
}

}  // namespace enemy
