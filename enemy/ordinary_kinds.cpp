// The attacks of the ordinary enemies of EnemyList (their rows: enemy/kinds.h).
#include <cmath>

#include "assets/catalog.h"
#include "enemy/kinds.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/play_values.h"

namespace enemy {

// Hops left under its own gravity; every bounce on its floor sheds fragments.
void Bouncer(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player) {
  enemy.vy += enemy.gravity;
  if (enemy.floorY < enemy.y) {
    PlaySe(sound_slot::kEnemyShot);
    enemy.vy = -4.0f;
    enemy.y = enemy.floorY;
    for (int i = 0; i < 8; ++i) {
      const int a = KitRandom(200);
      const int b = KitRandom(500);
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kLob, enemy.x, enemy.y,
           {static_cast<float>(-(a * 0.02)), static_cast<float>(-(b * 0.01 + 2))});
    }
  }
}

// Glides to its point, fires one ring there, then flies through where the player was.
void Rammer(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player) {
  const bool armed = enemy.attackTimer != 0;
  if (armed) Glide(enemy, 50.0f);
  if (armed && enemy.x - 10.0f < enemy.targetX) {
    PlaySe(sound_slot::kEnemyShot3);
    enemy.vx = (player.x - enemy.x) / 80.0f;
    enemy.vy = (player.y - enemy.y) / 80.0f;
    for (float theta = 0.0f; theta < 360.0f; theta += 18.0f) {
      const double radians = Radians(theta);
      Fire(group, player, bullet_look::kSmallOrb, bullet_kind::kStraight, enemy.x, enemy.y,
           {static_cast<float>(2 * std::sin(radians) - 2),
            static_cast<float>(5 * std::cos(radians))});
    }
    enemy.attackTimer = 0;
  }
}

// Flies straight and sprays eight random bullets every 200 frames.
void Sprayer(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player) {
  if (enemy.attackTimer == 0) {
    PlaySe(sound_slot::kEnemyShot);
    for (int i = 0; i < 8; ++i) {
      const int a = KitRandom(300);
      const int b = KitRandom(800);
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kStraight, enemy.x, enemy.y,
           {static_cast<float>(-2 - (a * 0.01 + 2)), static_cast<float>(4 - b * 0.01)});
    }
    enemy.attackTimer = 200;
  }
  enemy.attackTimer -= 1;
}

// Glides left 100 pixels at a time; each step starts three aimed volleys.
void Stepper(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player) {
  Glide(enemy, 50.0f);
  if (enemy.x - 10.0f < enemy.targetX) {
    enemy.targetX -= 100.0f;
    enemy.attackTimer = 50;
  }
  if (enemy.attackTimer == 20 || enemy.attackTimer == 10 || enemy.attackTimer == 0) {
    PlaySe(sound_slot::kEnemyShot);
    const float base = AimDegrees(enemy.x, enemy.y, player.x, player.y);
    for (float theta : {base + 20.0f, base, base - 20.0f}) {
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kStraight, enemy.x, enemy.y,
           Heading(theta, 6));
    }
  }
  enemy.attackTimer -= 1;
}

// Three rings 20 frames apart, each turned 10 degrees further, every 160 frames.
void RingShooter(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player) {
  if (enemy.attackTimer == 40 || enemy.attackTimer == 20 || enemy.attackTimer == 0) {
    PlaySe(sound_slot::kEnemyShot);
    const float start = static_cast<float>(enemy.ringAngle);
    enemy.ringAngle += 10;
    for (float theta = start; theta < 360.0f; theta += 36.0f) {
      Fire(group, player, bullet_look::kSmallOrb, bullet_kind::kStraight, enemy.x, enemy.y,
           Heading(theta, 2.5));
    }
    if (enemy.attackTimer == 0) {
      enemy.attackTimer = 160;
      enemy.ringAngle = 0;
    }
  }
  enemy.attackTimer -= 1;
}

// A slow obstacle that never fires.
void Drifter(CharaRecord& enemy, EnemyGroupData& /*group*/, PlayerPoint /*player*/) {
  enemy.vx = -3.0f;
  enemy.vy = 0.0f;
}

}  // namespace enemy
