/*
 * Turns stage frames into enemies. RunSchedule picks the stage from StagePhase, then the entry
 * whose frame equals StageFrame is run. Its spawns go through SpawnEnemy, which fills a record
 * from the kind table and appends it to the boss list or the ordinary one. A warning entry spawns
 * nothing: it stores the coming boss and its fight phase in game.Warning and changes the phase,
 * which also ends the schedule for that stage.
 */
#include "stage/spawn.h"

#include <array>
#include <initializer_list>
#include <span>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "play/play_values.h"
#include "stage/stage_phases.h"

namespace {

// An ordinary enemy entering at y, or at y + KitRandom(randomRange) when the
// range is above 0.
struct ScheduledSpawn {
  EnemyKind kind;
  int y;
  int randomRange = 0;
};

// What happens on one stage frame: up to five enemies, or the boss warning.
struct ScheduleEntry {
  unsigned frame;
  // Only the first spawnCount elements are real spawns; the rest are zero filler.
  std::array<ScheduledSpawn, 5> spawns{};
  int spawnCount = 0;
  bool warning = false;
};

// The tables are constexpr, so a wave with more than five spawns fails to compile instead of
// writing past the array.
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

// The tables below name their kinds bare.
constexpr EnemyKind kBouncer = EnemyKind::kBouncer;
constexpr EnemyKind kRammer = EnemyKind::kRammer;
constexpr EnemyKind kSprayer = EnemyKind::kSprayer;
constexpr EnemyKind kStepper = EnemyKind::kStepper;
constexpr EnemyKind kRingShooter = EnemyKind::kRingShooter;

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

// A stage: its schedule, where its enemies enter, its music and the boss
// its warning brings, fought in the given stage phase.
struct Stage {
  // A view, not a copy: it must point at a table that lives as long as the program, as the two
  // above do.
  std::span<const ScheduleEntry> schedule;
  float entryX;
  int musicSlot;
  EnemyKind boss;
  int fightPhase;
};

// Boss2 appears in neither stage, because the stage script spawns it when Boss1 falls.
constexpr Stage kStageOne{kStageOneSchedule, kStageOneEntryX, sound_slot::kStageOneMusic,
                          EnemyKind::kBoss0, stage_phase::kFirstBoss};
constexpr Stage kStageTwo{kStageTwoSchedule, kStageTwoEntryX, sound_slot::kStageTwoMusic,
                          EnemyKind::kBoss1, stage_phase::kSecondBoss};

// The stage music stops and the red blink starts.
void StartWarning(ShootGame& game, const Stage& stage) {
  // Starts from a fresh record so that blinks counted in an earlier warning do not count towards
  // this one.
  game.Warning = BossWarning{};
  // Makes the caution sound play on the first warning frame, not only after the first full blink.
  game.Warning.cautionDue = true;
  game.Warning.comingBoss = stage.boss;
  game.Warning.fightPhase = stage.fightPhase;
  // The blink darkens from full level. It also keeps RunStage from adding a fade-in step once this
  // returns.
  game.FadeLevel = 255;
  game.StagePhase = stage_phase::kBossWarning;
  // RunStage calls SwitchBgm before the schedule, and the phase has just changed, so the next
  // frame does not start this tune again.
  StopSlotSound(stage.musicSlot);
}

void RunEntryOfFrame(ShootGame& game, const Stage& stage) {
  for (const ScheduleEntry& entry : stage.schedule) {
    // The match is exact: a wave is lost if StageFrame jumps over its frame.
    if (entry.frame != StageFrame) continue;
    if (entry.warning) {
      StartWarning(game, stage);
      return;
    }
    for (int i = 0; i < entry.spawnCount; ++i) {
      const ScheduledSpawn& spawn = entry.spawns[static_cast<std::size_t>(i)];
      int y = spawn.y;
      // Stage two's {kRammer, 200, 150} enters at 200 plus a random part of up to 150.
      if (spawn.randomRange > 0) y += KitRandom(spawn.randomRange);
      SpawnEnemy(game.EnemyGroup, spawn.kind, stage.entryX, static_cast<float>(y));
    }
    // The first match ends the search, so enemies that enter together must share one entry; a
    // second entry for the same frame would not run.
    return;
  }
}

CharaRecord NewEnemy(const EnemyKindRow& row, float x, float y) {
  CharaRecord enemy;
  enemy.enemyKind = row.kind;
  enemy.x = x;
  enemy.y = y;
  enemy.vx = row.vx;
  enemy.vy = row.vy;
  enemy.life = row.life;
  // Kept as a float because the life bar divides the sprite's width by it.
  enemy.maxLife = static_cast<float>(row.life);
  if (row.boss) enemy.bossPhase = 1;
  enemy.drawW = enemy.drawH = row.size;
  enemy.hitW = enemy.hitH = row.hitSize;
  enemy.collide = 2;
  enemy.attackTimer = row.attackTimer;
  enemy.ringAngle = row.ringAngle;
  enemy.targetX = row.targetX;
  enemy.targetY = row.targetY;
  // A nonzero targetAhead replaces the row's fixed target with a point left of the entry place, at
  // the same height: entering at x 1100 with 300 ahead aims at 800.
  if (row.targetAhead != 0.0f) {
    enemy.targetX = x - row.targetAhead;
    enemy.targetY = y;
  }
  // Kinds with gravity take their entry height as their floor, so the y in the schedule sets both.
  if (row.gravity != 0.0f) {
    enemy.floorY = y;
    enemy.gravity = row.gravity;
  }
  return enemy;
}

}  // namespace

void RunSchedule(ShootGame& game) {
  if (game.StagePhase == stage_phase::kStageOne) {
    RunEntryOfFrame(game, kStageOne);
  } else if (game.StagePhase == stage_phase::kStageTwo) {
    RunEntryOfFrame(game, kStageTwo);
  }
}

void SpawnEnemy(EnemyGroupData& group, EnemyKind kind, float x, float y) {
  const EnemyKindRow& row = KindRow(kind);
  if (row.boss) {
    // A boss ignores the caller's x and y, which is why the stage script can pass zeros. The list
    // matters too: only BossList records are drawn with a life bar.
    group.BossList.AppendRecord(NewEnemy(row, row.startX, row.startY));
  } else {
    group.EnemyList.AppendRecord(NewEnemy(row, x, y));
  }
}
