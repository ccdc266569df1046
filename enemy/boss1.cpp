// Boss1 (krmm): two counter-turning spirals, then slow aimed bullets with
// rings of bouncing bullets, then Sprinklers thrown across the screen.
#include <array>

#include "assets/catalog.h"
#include "enemy/enemy_steps.h"
#include "platform/kit.h"
#include "play/play_values.h"

namespace enemy {

namespace {

// Indices 0 and 1 swing between each other; 2 is only met when phase 1 left it.
constexpr std::array<RouteStop, 3> kPhase2Route{{{800, 309, 1}, {800, 609, 0}, {900, 409, 0}}};
constexpr std::array<RouteStop, 3> kPhase3Route{{{700, 209, 1}, {700, 609, 2}, {900, 409, 0}}};

// Three arms one third of a turn apart, starting one arm past the given angle.
void ThreeArms(EnemyGroupData& group, PlayerPoint player, const CharaRecord& boss, int angle) {
  float theta = static_cast<float>(angle);
  for (int arm = 0; arm < 3; ++arm) {
    theta += 120.0f;
    Fire(group, player, bullet_look::kEllipse, bullet_kind::kStraight, boss.x, boss.y,
         Heading(theta, 4));
  }
}

void Spirals(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  if (boss.attackTimer == 0) {
    PlaySe(sound_slot::kEnemyShot);
    ThreeArms(group, player, boss, boss.ringAngle);
    ThreeArms(group, player, boss, boss.secondRingAngle);
    boss.attackTimer = 8;
    boss.ringAngle += 10;
    boss.secondRingAngle -= 15;
  }
  ArriveAndAdvance(boss, kTriangleRoute);  // moves on silently
  Glide(boss, 30.0f);
  boss.attackTimer -= 1;
}

void AimedAndBouncing(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  if (boss.attackTimer < 1) {
    PlaySe(sound_slot::kEnemyShot3);
    // Reaches the player's position of the moment in 150 frames.
    Fire(group, player, bullet_look::kLargeOrb, bullet_kind::kStraight, boss.x, boss.y,
         {(player.x - boss.x) / 150.0f, (player.y - boss.y) / 150.0f});
    boss.attackTimer = 30;
  }
  if (ArriveAndAdvance(boss, kPhase2Route) >= 0) {
    PlaySe(sound_slot::kEnemyShot);
    int theta = 0;
    do {
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kBounce, boss.x, boss.y,
           Heading(theta, 2));
      theta += 15 + KitRandom(10);
    } while (theta < 360);
  }
  Glide(boss, 20.0f);
  boss.attackTimer -= 1;
}

void Sprinklers(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  if (ArriveAndAdvance(boss, kPhase3Route) >= 0) {
    PlaySe(sound_slot::kEnemyShot3);
    Fire(group, player, bullet_look::kLargeOrb, bullet_kind::kSprinkler, boss.x, boss.y,
         {-6.0f, 0.0f});
  }
  Glide(boss, 35.0f);
  boss.attackTimer -= 1;
}

}  // namespace

void UpdateBoss1(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  switch (boss.bossPhase) {
    case 1:
      Spirals(boss, group, player);
      break;
    case 2:
      AimedAndBouncing(boss, group, player);
      break;
    case 3:
      Sprinklers(boss, group, player);
      break;
    default:
      break;
  }
}

}  // namespace enemy
