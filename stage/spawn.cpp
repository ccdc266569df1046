/*
 * Decides from fixed tables which enemies enter on a stage frame, and builds the starting records
 * of ordinary enemies and bosses. RunSchedule picks the table by StagePhase, RunEntryOfFrame finds
 * the entry for the current StageFrame, and its spawns go through SpawnEnemy into EnemyList. Each
 * table ends with the boss warning, which changes StagePhase and so stops the schedule. Bosses are
 * also made by SpawnEnemy, but no schedule entry asks for one. RunSchedule has to run once per
 * StageFrame value: a skipped value loses its wave, and a repeated one spawns it again.
 */
#include "stage/spawn.h"

#include <array>
#include <initializer_list>
#include <span>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "enemy/kinds.h"
#include "platform/kit.h"
#include "play/play_values.h"
#include "stage/stage_phases.h"
#include "stage/warning_state.h"

namespace {

// An ordinary enemy entering at y, or at y + KitRandom(randomRange) when the
// range is above 0.
struct ScheduledSpawn {
  int kind;  // an enemy_spawn_kind
  int y;
  int randomRange = 0;
};

// What happens on one stage frame: up to five enemies, or the boss warning.
struct ScheduleEntry {
  unsigned frame;
  std::array<ScheduledSpawn, 5> spawns{};
  // How many places of the array are in use. The unused ones hold kind 0, which SpawnEnemy would
  // accept as a real enemy, so loops must stop at this count.
  int spawnCount = 0;
  bool warning = false;
};

// Builds an entry while compiling. Since the tables are constexpr, a sixth spawn in one wave is a
// compile error rather than a write past the array.
constexpr ScheduleEntry Wave(unsigned frame, std::initializer_list<ScheduledSpawn> spawns) {
  ScheduleEntry entry{frame};
  for (const ScheduledSpawn& spawn : spawns) entry.spawns[entry.spawnCount++] = spawn;
  return entry;
}

constexpr ScheduleEntry Warning(unsigned frame) {
  ScheduleEntry entry{frame};
  entry.warning = true;
  return entry;
}

using namespace enemy_spawn_kind;  // the tables below name their kinds bare

constexpr float kStageOneEntryX = 1100.0f;
constexpr float kStageTwoEntryX = 1030.0f;

constexpr std::array kStageOneSchedule = {
    Wave(240, {{kStepper, 415}}),
    Wave(420, {{kBouncer, 600}}),
    Wave(480, {{kRammer, 200}}),
    Wave(720, {{kRammer, 384}}),
    Wave(900, {{kSprayer, 300}}),
    Wave(960, {{kSprayer, 460}}),
    Wave(1020, {{kSprayer, 600}}),
    Wave(1200, {{kRingShooter, 200}}),
    Wave(1500, {{kRingShooter, 415}}),
    Wave(1620, {{kRammer, 600}}),
    Wave(1740, {{kRingShooter, 415}}),
    Wave(1800, {{kRammer, 200}}),
    Wave(2100, {{kStepper, 415}}),
    Wave(2220, {{kStepper, 600}}),
    Wave(2340, {{kStepper, 200}}),
    Wave(2400, {{kSprayer, 415}}),
    Wave(2700, {{kRingShooter, 200}, {kStepper, 600}}),
    Wave(2880, {{kSprayer, 310}, {kSprayer, 515}}),
    Wave(3120, {{kRammer, 415}}),
    Wave(3300, {{kRingShooter, 200}, {kRingShooter, 600}}),
    Wave(3360, {{kBouncer, 415}}),
    Wave(3600, {{kRammer, 200}, {kRammer, 600}}),
    Wave(3780, {{kRammer, 310}, {kRammer, 515}}),
    Wave(3900, {{kStepper, 310}, {kStepper, 515}}),
    Warning(4200),
};

constexpr std::array kStageTwoSchedule = {
    Wave(660, {{kRammer, 415}}),
    Wave(780, {{kRingShooter, 200}, {kRingShooter, 600}}),
    Wave(900, {{kRammer, 310}, {kRammer, 415}, {kRammer, 515}}),
    Wave(1020, {{kStepper, 200}}),
    Wave(1140, {{kRingShooter, 310}}),
    Wave(1260, {{kStepper, 415}}),
    Wave(1380, {{kRingShooter, 515}}),
    Wave(1500, {{kStepper, 600}}),
    Wave(1620, {{kBouncer, 415}}),
    Wave(1720, {{kBouncer, 280}, {kBouncer, 620}}),
    Wave(1860, {{kSprayer, 310}, {kRingShooter, 415}, {kSprayer, 515}}),
    Wave(2040, {{kRammer, 200, 150}, {kStepper, 415, 185}}),
    Wave(2160, {{kSprayer, 200, 400}}),
    Wave(2220, {{kRingShooter, 315}}),
    Wave(2280, {{kStepper, 600}}),
    Wave(2340, {{kSprayer, 200}}),
    Wave(2400, {{kRingShooter, 515}}),
    Wave(2460, {{kBouncer, 415}}),
    Wave(2640, {{kStepper, 200}, {kStepper, 600}}),
    Wave(2760, {{kBouncer, 310}, {kBouncer, 515}}),
    Wave(2850, {{kRingShooter, 415}}),
    Wave(2880, {{kRingShooter, 200}, {kRingShooter, 600}}),
    Wave(2940, {{kSprayer, 415}}),
    Wave(2970, {{kRammer, 310}, {kRammer, 515}}),
    Wave(3060,
         {{kBouncer, 200}, {kSprayer, 310}, {kRingShooter, 415}, {kStepper, 515}, {kRammer, 600}}),
    Warning(3660),
};

// The stage music stops and the red blink starts; `comingBoss` says which boss
// comes after it (warning::kBossAfterStageOne or kBossAfterStageTwo).
void StartWarning(ShootGame& game, int comingBoss, int stageMusicSlot) {
  warning::BlinkDirection(game) = warning::kDarkening;
  warning::HalfBlinks(game) = 0.0f;
  game.FadeLevel = 255;
  warning::ComingBoss(game) = comingBoss;
  warning::CautionRequest(game) = warning::kCautionDue;
  game.StagePhase = stage_phase::kBossWarning;
  StopSlotSound(stageMusicSlot);
}

void RunEntryOfFrame(ShootGame& game, std::span<const ScheduleEntry> schedule, float entryX,
                     int comingBoss, int stageMusicSlot) {
  for (const ScheduleEntry& entry : schedule) {
    // Entries are matched by equality, so their order in the table does not matter, but only the
    // first match runs: enemies that enter on the same frame must share one Wave.
    if (entry.frame != StageFrame) continue;
    if (entry.warning) {
      StartWarning(game, comingBoss, stageMusicSlot);
      return;
    }
    for (int i = 0; i < entry.spawnCount; ++i) {
      const ScheduledSpawn& spawn = entry.spawns[static_cast<std::size_t>(i)];
      int y = spawn.y;
      // The range is added to y, never subtracted: a Stepper listed as 415 with range 185 enters
      // between 415 and 600.
      if (spawn.randomRange > 0) y += KitRandom(spawn.randomRange);
      SpawnEnemy(game.EnemyGroup, spawn_list::kOrdinary, spawn.kind, entryX, static_cast<float>(y));
    }
    return;
  }
}

// Starting values of the six ordinary kinds; the kinds that steer for a point
// get it from their entry position below.
struct EnemyRow {
  float recordKind;
  int life;
  float vx;
  float vy;
  int counterA;
};

// Rows are indexed by the spawn kind, so their order must follow those numbers. The record gets
// recordKind instead, the value HasKind compares when the enemy is drawn.
constexpr std::array<EnemyRow, enemy_spawn_kind::kCount> kEnemyRows = {{
    {enemy_record_kind::kBouncer, 10, -1.0f, -4.0f, 1},
    {enemy_record_kind::kRammer, 5, 0.0f, 0.0f, 2},
    {enemy_record_kind::kSprayer, 12, -1.0f, 0.0f, 100},
    {enemy_record_kind::kStepper, 10, 0.0f, 0.0f, 60},
    {enemy_record_kind::kRingShooter, 15, -1.0f, 0.0f, 100},
    {enemy_record_kind::kDrifter, 1000, -3.0f, 0.0f, 60},
}};

// The kind indexes the table directly; SpawnEnemy tests its range before calling.
CharaRecord OrdinaryEnemy(int kind, float x, float y) {
  const EnemyRow& row = kEnemyRows[static_cast<std::size_t>(kind)];
  CharaRecord enemy;
  enemy.x = x;
  enemy.y = y;
  enemy.vx = row.vx;
  enemy.vy = row.vy;
  enemy.life = row.life;
  enemy.maxLife = static_cast<float>(row.life);
  enemy.drawW = enemy.drawH = 128;
  enemy.hitW = enemy.hitH = 120;
  enemy.collide = 2;
  enemy.counterA = row.counterA;
  enemy.kind = row.recordKind;
  switch (kind) {
    case kBouncer:  // bounces on the line it entered at
      enemy.workA = y;
      enemy.workB = 0.1f;
      break;
    case kRammer:  // its target: 200 pixels in from where it entered, on its line
      // The target follows the entry x of the stage: 1100 gives 900 in stage one, and 1030 gives
      // 830 in stage two.
      enemy.workA = x - 200.0f;
      enemy.workB = y;
      break;
    case kStepper:  // 100 pixels in
      enemy.workA = x - 100.0f;
      enemy.workB = y;
      break;
    default:
      break;
  }
  return enemy;
}

// Starting values of one boss. Its entry position comes from the table, so the x and y passed to
// SpawnEnemy have no effect on a boss.
struct BossRow {
  float recordKind;
  float x, y;
  float targetX, targetY;
  int life;
  int size;
  int hitSize;
  int counterB;
  int counterC;
};

// Boss0 starts above the screen at y = -200 with its target at y = 359, while Boss2's start and
// target are the same point. The hit size is smaller than the drawn size, for Boss2 252 against
// 512.
constexpr std::array<BossRow, boss_spawn_kind::kCount> kBossRows = {{
    {boss_record_kind::kBoss0, 900.0f, -200.0f, 900.0f, 359.0f, 250, 256, 200, 200, 10},
    {boss_record_kind::kBoss1, 900.0f, -100.0f, 900.0f, 500.0f, 350, 256, 200, 200, 0},
    {boss_record_kind::kBoss2, 900.0f, 500.0f, 900.0f, 500.0f, 450, 512, 252, 400, 0},
}};

CharaRecord Boss(int kind) {
  const BossRow& row = kBossRows[static_cast<std::size_t>(kind)];
  CharaRecord boss;
  boss.x = row.x;
  boss.y = row.y;
  boss.workA = row.targetX;
  boss.workB = row.targetY;
  boss.life = row.life;
  // Keeps the full value while life falls; DrawLifeBar divides by it, so it must not be 0.
  boss.maxLife = static_cast<float>(row.life);
  boss.bossPhase = 1;
  boss.drawW = boss.drawH = row.size;
  boss.hitW = boss.hitH = row.hitSize;
  boss.collide = 2;
  boss.counterB = row.counterB;
  boss.counterC = row.counterC;
  boss.kind = row.recordKind;
  return boss;
}

}  // namespace

// Does nothing in other phases, including the warning phase that StartWarning sets.
void RunSchedule(ShootGame& game) {
  if (game.StagePhase == stage_phase::kStageOne) {
    RunEntryOfFrame(game, kStageOneSchedule, kStageOneEntryX, warning::kBossAfterStageOne,
                    sound_slot::kStageOneMusic);
  } else if (game.StagePhase == stage_phase::kStageTwo) {
    RunEntryOfFrame(game, kStageTwoSchedule, kStageTwoEntryX, warning::kBossAfterStageTwo,
                    sound_slot::kStageTwoMusic);
  }
}

// Appends one record to the list the selector names; an unknown selector or a kind outside that
// list's table adds nothing. The selector gives the kind its meaning: 0 is the Bouncer row for
// ordinary enemies and the Boss0 row for bosses.
void SpawnEnemy(EnemyGroupData& group, int listSelector, int kind, float x, float y) {
  if (listSelector == spawn_list::kOrdinary && kind >= 0 && kind < enemy_spawn_kind::kCount) {
    group.EnemyList.AppendRecord(OrdinaryEnemy(kind, x, y));
  } else if (listSelector == spawn_list::kBoss && kind >= 0 && kind < boss_spawn_kind::kCount) {
    group.BossList.AppendRecord(Boss(kind));
  }
}
