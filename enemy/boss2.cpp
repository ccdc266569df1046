// Boss2 (krmm2): Retarget clouds, then walls that close half the screen on a
// drum beat, then a constant hail with ragged bursts, faster as it weakens.
#include <array>
#include <cmath>

#include "app/globals.h"
#include "app/screen_size.h"
#include "assets/catalog.h"
#include "enemy/kinds.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/play_values.h"

namespace enemy {

namespace {

// Phases 2 and 3 go round the corners of one rectangle.
constexpr std::array<RouteStop, 4> kCornerRoute{
    {{700, 309, 1}, {700, 509, 2}, {900, 509, 3}, {900, 309, 0}}};

// A ragged wall of bullets entering from the right edge (a column) or the top
// edge (a row), laid from `start` towards `bound` in steps of 9 to 14 pixels.
struct Wall {
  bool column;
  int start;
  int direction;
  int bound;
};
// One wall for each corner the boss is heading for: lower half, right part,
// upper half, left part.
constexpr std::array<Wall, 4> kWalls{{{true, 409, 1, kScreenHeight},
                                      {false, 450, 1, kScreenWidth},
                                      {true, 409, -1, 0},
                                      {false, 420, -1, 0}}};

bool OnBeat() {
  return StageFrame % 5u == 0;
}

// Hit points below the given fraction of the phase's full life.
bool LifeBelow(const CharaRecord& boss, float fraction) {
  return static_cast<float>(boss.life) < boss.maxLife * fraction;
}

void FireWall(const Wall& wall, EnemyGroupData& group, PlayerPoint player) {
  int c = wall.start;
  do {
    if (wall.column) {
      const int a = KitRandom(300);
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kShortStraight, 1050.0f,
           static_cast<float>(c), {static_cast<float>(a * 0.01 - 8), 0.0f});
    } else {
      const int a = KitRandom(200);
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kShortStraight, static_cast<float>(c),
           0.0f, {0.0f, static_cast<float>(a * 0.01 + 2)});
    }
    c += wall.direction * (9 + KitRandom(5));
  } while (wall.direction > 0 ? c < wall.bound : c > wall.bound);
}

void RetargetClouds(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  const int arrivedAt = ArriveAndAdvance(boss, kTriangleRoute);
  if (arrivedAt >= 0) {
    PlaySe(sound_slot::kEnemyShot);
    const int count = arrivedAt == 0 ? 80 : 60;
    for (int i = 0; i < count; ++i) {
      const int a = KitRandom(600);
      const int b = KitRandom(600);
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kRetarget, boss.x, boss.y,
           {static_cast<float>(3 - a * 0.01), static_cast<float>(3 - b * 0.01)});
    }
  }
  Glide(boss, 35.0f);
  boss.attackTimer -= 1;  // no timer attack here: it only runs down towards phase 2
}

void Walls(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  if (OnBeat()) PlaySe(sound_slot::kEnemyShot2);
  if (boss.attackTimer < 1) {
    const int a = KitRandom(400);
    const int b = KitRandom(800);
    Fire(group, player, bullet_look::kLargeOrb, bullet_kind::kStraight, boss.x, boss.y,
         {static_cast<float>(-3 - a * 0.01), static_cast<float>(4 - b * 0.01)});
    boss.attackTimer = 15;
    const int index = boss.routeIndex;
    if (index >= 0 && static_cast<std::size_t>(index) < kWalls.size()) {
      FireWall(kWalls[static_cast<std::size_t>(index)], group, player);
    }
  }
  if (ArriveAndAdvance(boss, kCornerRoute) >= 0) PlaySe(sound_slot::kEnemyShot3);
  Glide(boss, LifeBelow(boss, 0.5f) ? 40.0f : 70.0f);
  boss.attackTimer -= 1;
}

void Hail(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  const int a = KitRandom(1000);
  const int b = KitRandom(1000);
  const int look = KitRandom(2) + 1;  // small orb, ellipse or large orb
  Fire(group, player, look, bullet_kind::kStraight, boss.x, boss.y,
       {static_cast<float>(5 - a * 0.01), static_cast<float>(5 - b * 0.01)});
  if (OnBeat()) PlaySe(KitRandom(1) == 0 ? sound_slot::kEnemyShot : sound_slot::kEnemyShot2);
  if (ArriveAndAdvance(boss, kCornerRoute) >= 0) {
    PlaySe(sound_slot::kEnemyShot3);
    // Past 360 degrees the burst repeats its first six directions.
    for (int theta = 0; theta < 480; theta += 20) {
      const double radians = Radians(theta);
      const int sa = KitRandom(300);
      const float vx = static_cast<float>(std::sin(radians) * (sa * 0.01 + 2));
      const int sb = KitRandom(300);
      const float vy = static_cast<float>(std::cos(radians) * (sb * 0.01 + 2));
      Fire(group, player, bullet_look::kEllipse, bullet_kind::kStraight, boss.x, boss.y, {vx, vy});
    }
  }
  float divisor = 10.0f;
  if (LifeBelow(boss, 0.5f)) divisor = 4.0f;
  if (Boss2Darts(boss)) divisor = 2.0f;
  Glide(boss, divisor);
  boss.attackTimer -= 1;
}

}  // namespace

bool Boss2Darts(const CharaRecord& boss) {
  return boss.enemyKind == EnemyKind::kBoss2 && boss.bossPhase == 3 && LifeBelow(boss, 0.125f);
}

void UpdateBoss2(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player) {
  switch (boss.bossPhase) {
    case 1:
      RetargetClouds(boss, group, player);
      break;
    case 2:
      Walls(boss, group, player);
      break;
    case 3:
      Hail(boss, group, player);
      break;
    default:
      break;
  }
}

}  // namespace enemy
