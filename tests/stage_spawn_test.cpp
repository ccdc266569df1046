#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

#include "app/screen_size.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "enemy/kinds.h"
#include "platform/kit_backend.h"
#include "stage/spawn.h"
#include "stage/stage_phases.h"
#include "stage_test_support.h"

namespace {

// Every field of a record, to tell two records apart.
auto Fields(const CharaRecord& r) {
  return std::tie(r.x, r.y, r.phase, r.lane, r.vx, r.vy, r.targetX, r.targetY, r.floorY, r.gravity,
                  r.anim, r.life, r.maxLife, r.bossPhase, r.drawW, r.drawH, r.hitW, r.hitH,
                  r.collide, r.killed, r.attackTimer, r.ringAngle, r.secondRingAngle, r.routeIndex,
                  r.turnAngle, r.countdown, r.shipSpeed, r.image, r.red, r.green, r.blue,
                  r.radius20, r.spin, r.colour, r.mover, r.enemyKind, r.kind, r.look, r.timer);
}

// The one record the factory makes, from the list its kind belongs in.
CharaRecord SpawnOne(EnemyKind kind, float x, float y) {
  EnemyGroupData group;
  SpawnEnemy(group, kind, x, y);
  const bool boss = KindRow(kind).boss;
  CharaList& list = boss ? group.BossList : group.EnemyList;
  const CharaList& other = boss ? group.EnemyList : group.BossList;
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_TRUE(other.Empty());
  return list.Empty() ? CharaRecord{} : list.First();
}

// Every row of the kind table, new ones included, is made as it declares.
TEST(StageSpawnEnemy, EveryKindIsMadeAsItsRowDeclares) {
  for (const EnemyKindRow& row : kEnemyKinds) {
    SCOPED_TRACE(row.name);
    const CharaRecord e = SpawnOne(row.kind, 1000.0f, 300.0f);
    EXPECT_EQ(e.enemyKind, row.kind);
    EXPECT_GT(row.life, 0);
    EXPECT_EQ(e.life, row.life);
    EXPECT_EQ(e.maxLife, static_cast<float>(row.life));
    EXPECT_EQ(e.drawW, row.size);
    EXPECT_EQ(e.drawH, row.size);
    EXPECT_EQ(e.hitW, row.hitSize);
    EXPECT_EQ(e.hitH, row.hitSize);
    EXPECT_LE(row.hitSize, row.size) << "hit where it is drawn";
    EXPECT_NE(e.collide, 0);
    EXPECT_EQ(e.vx, row.vx);
    EXPECT_EQ(e.vy, row.vy);
    EXPECT_EQ(e.attackTimer, row.attackTimer);
    EXPECT_EQ(e.ringAngle, row.ringAngle);
    EXPECT_EQ(e.killed, 0);
    EXPECT_EQ(e.mover, nullptr);
    EXPECT_EQ(e.gravity, row.gravity);
    if (row.boss) {
      EXPECT_EQ(e.bossPhase, 1);
      EXPECT_GT(row.phaseLife, 0) << "a boss needs the life of its later phases";
      EXPECT_EQ(e.x, row.startX);
      EXPECT_EQ(e.y, row.startY);
      EXPECT_EQ(e.targetX, row.targetX);
      EXPECT_EQ(e.targetY, row.targetY);
    } else {
      EXPECT_EQ(e.bossPhase, 0);
      EXPECT_EQ(e.x, 1000.0f);
      EXPECT_EQ(e.y, 300.0f);
      if (row.targetAhead != 0.0f) {
        EXPECT_EQ(e.targetX, 1000.0f - row.targetAhead);
        EXPECT_EQ(e.targetY, 300.0f);
      }
      if (row.gravity != 0.0f) {
        EXPECT_EQ(e.floorY, 300.0f);
      }
    }
  }
}

// The rows that name one thing twice are faults a new row could bring.
TEST(StageSpawnEnemy, EveryKindHasItsOwnNameALoadedLookAndABehaviour) {
  for (std::size_t i = 0; i < kEnemyKinds.size(); ++i) {
    const EnemyKindRow& row = kEnemyKinds[i];
    SCOPED_TRACE(row.name);
    EXPECT_NE(row.behaviour, nullptr);
    EXPECT_LT(static_cast<std::size_t>(row.look), catalog::kEnemyLooks.size());
    EXPECT_EQ(catalog::kEnemyLooks[static_cast<std::size_t>(row.look)].boss, row.boss)
        << "a boss's look is in the bosses' animation table";
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_STRNE(kEnemyKinds[j].name, row.name);
      if (row.boss && kEnemyKinds[j].boss) {
        EXPECT_NE(kEnemyKinds[j].traceNumber, row.traceNumber) << "the trace tells bosses apart";
      }
    }
  }
}

// Where an enemy enters changes only where it is and the point it steers
// for: the Bouncer bounces on its entry line, the Rammer and the Stepper
// steer for a point ahead on it; a boss ignores the place given.
TEST(StageSpawnEnemy, OnlyThePointsAnEnemySteersForFollowWhereItEnters) {
  for (const EnemyKindRow& row : kEnemyKinds) {
    SCOPED_TRACE(row.name);
    const CharaRecord a = SpawnOne(row.kind, 1000.0f, 300.0f);
    CharaRecord b = SpawnOne(row.kind, 1100.0f, 415.0f);
    if (!row.boss) {
      b.x = a.x;
      b.y = a.y;
      b.floorY = a.floorY;
      if (row.targetAhead != 0.0f) {
        b.targetX = a.targetX;
        b.targetY = a.targetY;
      }
    }
    EXPECT_TRUE(Fields(a) == Fields(b)) << "a field depends on the entry point";
  }
}

TEST(StageSpawnEnemy, EachBossLastsLongerThanTheOneBefore) {
  int lifeBefore = 0;
  for (const EnemyKind kind : {EnemyKind::kBoss0, EnemyKind::kBoss1, EnemyKind::kBoss2}) {
    SCOPED_TRACE(KindRow(kind).name);
    EXPECT_GT(SpawnOne(kind, 0.0f, 0.0f).life, lifeBefore);
    lifeBefore = KindRow(kind).life;
  }
}

// One spawn as the schedule makes it: stage frame, kind, x, y.
using Spawned = std::tuple<unsigned, EnemyKind, float, float>;

class StageSchedule : public ::testing::Test {
 protected:
  // Runs the schedule of `phase` for every stage frame up to `lastFrame` and
  // collects the enemies it appends, and the frame of the warning.
  std::vector<Spawned> RunStage(int phase, unsigned lastFrame) {
    game->StagePhase = phase;
    std::vector<Spawned> spawned;
    for (StageFrame = 0; StageFrame <= lastFrame; ++StageFrame) {
      RunSchedule(*game);
      for (const CharaRecord& e : game->EnemyGroup.EnemyList) {
        spawned.emplace_back(StageFrame, e.enemyKind, e.x, e.y);
      }
      game->EnemyGroup.EnemyList.Clear();
      if (game->StagePhase != phase) {
        warningFrame = StageFrame;
        break;
      }
    }
    return spawned;
  }

  // Declared before the game because members are built in order: StageKit resets the globals and
  // fills the sound slots before a ShootGame exists.
  StageKit stage;
  std::unique_ptr<ShootGame> game = std::make_unique<ShootGame>();
  unsigned warningFrame = 0;
};

// What every stage's schedule does: waves of ordinary enemies entering beyond
// the right edge, within the screen's height, then the boss warning after the
// last wave, with the stage music stopped.
TEST_F(StageSchedule, EachStageSendsItsWavesFromBeyondTheRightThenTheWarning) {
  struct Case {
    int phase;
    EnemyKind comingBoss;
    int fightPhase;
    int music;
  };
  for (const Case& c : {Case{stage_phase::kStageOne, EnemyKind::kBoss0, stage_phase::kFirstBoss,
                             sound_slot::kStageOneMusic},
                        Case{stage_phase::kStageTwo, EnemyKind::kBoss1, stage_phase::kSecondBoss,
                             sound_slot::kStageTwoMusic}}) {
    SCOPED_TRACE("phase " + std::to_string(c.phase));
    stage.kit.ClearCalls();
    game = std::make_unique<ShootGame>();
    const std::vector<Spawned> spawned = RunStage(c.phase, 10000);
    ASSERT_FALSE(spawned.empty());
    for (const auto& [frame, kind, x, y] : spawned) {
      EXPECT_GT(x, static_cast<float>(kScreenWidth)) << "at frame " << frame;
      EXPECT_GT(y, 0.0f) << "at frame " << frame;
      EXPECT_LT(y, static_cast<float>(kScreenHeight)) << "at frame " << frame;
      EXPECT_FALSE(KindRow(kind).boss) << KindRow(kind).name << " at frame " << frame;
    }
    EXPECT_GT(warningFrame, std::get<0>(spawned.back()));
    EXPECT_EQ(game->StagePhase, stage_phase::kBossWarning);
    EXPECT_EQ(game->Warning.comingBoss, c.comingBoss);
    EXPECT_EQ(game->Warning.fightPhase, c.fightPhase);
    EXPECT_EQ(game->FadeLevel, 255);
    EXPECT_FALSE(game->Warning.brightening);
    EXPECT_EQ(game->Warning.halfBlinks, 0);
    EXPECT_TRUE(game->Warning.cautionDue);
    EXPECT_EQ(stage.Slots("StopSound"), std::vector<int>{c.music});
  }
}

TEST_F(StageSchedule, StageTwoSendsItsWavesNearerThanStageOne) {
  const std::vector<Spawned> one = RunStage(stage_phase::kStageOne, 10000);
  game = std::make_unique<ShootGame>();
  const std::vector<Spawned> two = RunStage(stage_phase::kStageTwo, 10000);
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  for (const Spawned& nearer : two) {
    // Every pair is compared, so even the farthest entry of stage two must be nearer than the
    // nearest one of stage one.
    for (const Spawned& farther : one) EXPECT_LT(std::get<2>(nearer), std::get<2>(farther));
  }
}

// Stage one is the same in every game; stage two places some of its enemies
// by random draws, so another seed moves them on their line but sends the
// same kinds on the same frames.
TEST_F(StageSchedule, OnlyStageTwoPlacesEnemiesByChance) {
  for (const int phase : {stage_phase::kStageOne, stage_phase::kStageTwo}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    // Each run starts from a stated seed, 11 and then 12, so draws made by an earlier run cannot
    // affect the comparison.
    KitUseBackend(&stage.kit, StageKit::kSeed);
    game = std::make_unique<ShootGame>();
    const std::vector<Spawned> first = RunStage(phase, 10000);
    KitUseBackend(&stage.kit, StageKit::kSeed + 1);
    game = std::make_unique<ShootGame>();
    const std::vector<Spawned> second = RunStage(phase, 10000);
    ASSERT_EQ(first.size(), second.size());
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(std::get<0>(first[i]), std::get<0>(second[i]));
      EXPECT_EQ(std::get<1>(first[i]), std::get<1>(second[i]));
      EXPECT_EQ(std::get<2>(first[i]), std::get<2>(second[i]));
      // Differences in y are counted, not demanded of each enemy, because some keep a fixed height
      // whatever the seed.
      if (std::get<3>(first[i]) != std::get<3>(second[i])) ++moved;
    }
    if (phase == stage_phase::kStageOne) {
      EXPECT_EQ(moved, 0);
    } else {
      EXPECT_GT(moved, 0);
    }
  }
}

TEST_F(StageSchedule, OtherPhasesSpawnNothingEvenOnATableFrame) {
  // Eight phases with four frames each make 32 schedule calls on one game. Nothing is cleared in
  // between, so the checks after the loop cover them all.
  for (int phase : {0, 3, 4, 5, 6, 7, 8, 9}) {
    game->StagePhase = phase;
    for (unsigned frame : {240u, 660u, 3660u, 4200u}) {
      StageFrame = frame;
      RunSchedule(*game);
    }
    EXPECT_EQ(game->StagePhase, phase);
  }
  EXPECT_TRUE(game->EnemyGroup.EnemyList.Empty());
  EXPECT_TRUE(stage.kit.calls.empty());
}

}  // namespace
