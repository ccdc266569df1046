// Every kind of enemy and boss, one row each: what it looks like, how it
// starts and how it behaves. The factory (stage/spawn.cpp), the enemy update
// and the drawing all read their facts from this table, so a new kind is one
// enum value, one row and its behaviour.
#pragma once

#include <array>
#include <cstddef>

#include "assets/catalog.h"
#include "enemy/enemy_steps.h"

// A record's `enemyKind` in EnemyList and BossList, and the spawn tables' word.
enum class EnemyKind : int {
  kBouncer,
  kRammer,
  kSprayer,
  kStepper,
  kRingShooter,
  kDrifter,  // also the large drifter of the game-over run
  kBoss0,    // the first boss, after stage 1
  kBoss1,    // after stage 2
  kBoss2,    // follows Boss1 at once
};

namespace enemy {

using Behaviour = void (*)(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player);

// Ordinary kinds: their attack; each then moves by its speed and leaves by the
// left edge (enemy/ordinary_kinds.cpp).
void Bouncer(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player);
void Rammer(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player);
void Sprayer(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player);
void Stepper(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player);
void RingShooter(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player);
void Drifter(CharaRecord& enemy, EnemyGroupData& group, PlayerPoint player);
// Bosses: the block of their current phase; the enemy update then moves them.
void UpdateBoss0(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player);
void UpdateBoss1(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player);
void UpdateBoss2(CharaRecord& boss, EnemyGroupData& group, PlayerPoint player);
// Boss2 in its last phase below an eighth of its life: it covers half the way
// to its next corner every frame, darting from corner to corner.
bool Boss2Darts(const CharaRecord& boss);

}  // namespace enemy

struct EnemyKindRow {
  EnemyKind kind;
  const char* name;
  bool boss;  // BossList and three phases, else EnemyList
  EnemyLook look;
  int life;       // hit points; a boss's first phase
  int phaseLife;  // a boss's phases 2 and 3
  int size;       // drawn square
  int hitSize;
  // An ordinary enemy enters where its spawn table says; a boss here.
  float startX, startY;
  float vx, vy;
  int attackTimer;
  int ringAngle;
  // Bosses glide to this point first; Rammer and Stepper to a point this far
  // in from where they entered, on their line.
  float targetX, targetY;
  float targetAhead;
  // Bouncer: it bounces on the line it entered at under this gravity.
  float gravity;
  enemy::Behaviour behaviour;
  // A boss's life bar stands this much lower over the sprite.
  int lifeBarDrop;
  // What the trace shows as "bossKind" (the bosses' 0, 1 and 2).
  float traceNumber;
};

inline constexpr std::array<EnemyKindRow, 9> kEnemyKinds = {{
    // clang-format off
    // kind                    name           boss   look               life  phase  size  hit  startX  startY   vx     vy     timer  ring  targetX  targetY  ahead   gravity  behaviour           drop  trace
    {EnemyKind::kBouncer,     "Bouncer",     false, EnemyLook::kMero,  10,   0,     128,  120, 0.0f,   0.0f,    -1.0f, -4.0f, 1,     0,    0.0f,    0.0f,    0.0f,   0.1f,    enemy::Bouncer,     0,    2.0f},
    {EnemyKind::kRammer,      "Rammer",      false, EnemyLook::kTotu,  5,    0,     128,  120, 0.0f,   0.0f,    0.0f,  0.0f,  2,     0,    0.0f,    0.0f,    200.0f, 0.0f,    enemy::Rammer,      0,    2.1f},
    {EnemyKind::kSprayer,     "Sprayer",     false, EnemyLook::kHone,  12,   0,     128,  120, 0.0f,   0.0f,    -1.0f, 0.0f,  100,   0,    0.0f,    0.0f,    0.0f,   0.0f,    enemy::Sprayer,     0,    2.2f},
    {EnemyKind::kStepper,     "Stepper",     false, EnemyLook::kDebil, 10,   0,     128,  120, 0.0f,   0.0f,    0.0f,  0.0f,  60,    0,    0.0f,    0.0f,    100.0f, 0.0f,    enemy::Stepper,     0,    2.3f},
    {EnemyKind::kRingShooter, "RingShooter", false, EnemyLook::kMe,    15,   0,     128,  120, 0.0f,   0.0f,    -1.0f, 0.0f,  100,   0,    0.0f,    0.0f,    0.0f,   0.0f,    enemy::RingShooter, 0,    2.4f},
    {EnemyKind::kDrifter,     "Drifter",     false, EnemyLook::kDebil, 1000, 0,     128,  120, 0.0f,   0.0f,    -3.0f, 0.0f,  60,    0,    0.0f,    0.0f,    0.0f,   0.0f,    enemy::Drifter,     0,    2.5f},
    {EnemyKind::kBoss0,       "Boss0",       true,  EnemyLook::kMary,  250,  300,   256,  200, 900.0f, -200.0f, 0.0f,  0.0f,  200,   10,   900.0f,  359.0f,  0.0f,   0.0f,    enemy::UpdateBoss0, 0,    0.0f},
    {EnemyKind::kBoss1,       "Boss1",       true,  EnemyLook::kKrmm,  350,  350,   256,  200, 900.0f, -100.0f, 0.0f,  0.0f,  200,   0,    900.0f,  500.0f,  0.0f,   0.0f,    enemy::UpdateBoss1, 0,    1.0f},
    {EnemyKind::kBoss2,       "Boss2",       true,  EnemyLook::kKrmm2, 450,  450,   512,  252, 900.0f, 500.0f,  0.0f,  0.0f,  400,   0,    900.0f,  500.0f,  0.0f,   0.0f,    enemy::UpdateBoss2, 50,   2.0f},
    // clang-format on
}};

// Rows are indexed by their kind.
constexpr bool RowsInKindOrder() {
  for (std::size_t i = 0; i < kEnemyKinds.size(); ++i) {
    if (static_cast<std::size_t>(kEnemyKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(RowsInKindOrder(), "kEnemyKinds must list the kinds in EnemyKind's order");

constexpr const EnemyKindRow& KindRow(EnemyKind kind) {
  return kEnemyKinds[static_cast<std::size_t>(kind)];
}
