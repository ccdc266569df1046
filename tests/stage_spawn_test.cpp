#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/random.h"
#include "stage/spawn.h"
#include "stage/warning_state.h"
#include "stage_test_support.h"

namespace {

struct EnemyCase {
  int kind;
  float storedKind;
  int life;
  float vx, vy;
  float workA, workB;  // for an enemy entering at (1000, 300)
  int counterA;
};

const EnemyCase kEnemyCases[] = {
    {0, 2.0f, 10, -1.0f, -4.0f, 300.0f, 0.1f, 1}, {1, 2.1f, 5, 0.0f, 0.0f, 800.0f, 300.0f, 2},
    {2, 2.2f, 12, -1.0f, 0.0f, 0.0f, 0.0f, 100},  {3, 2.3f, 10, 0.0f, 0.0f, 900.0f, 300.0f, 60},
    {4, 2.4f, 15, -1.0f, 0.0f, 0.0f, 0.0f, 100},  {5, 2.5f, 1000, -3.0f, 0.0f, 0.0f, 0.0f, 60},
};

TEST(StageSpawnEnemy, OrdinaryKindsStartWithTheirRow) {
  for (const EnemyCase& c : kEnemyCases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    EnemyGroupData group;
    SpawnEnemy(group, 1, c.kind, 1000.0f, 300.0f);
    ASSERT_EQ(group.EnemyList.Size(), 1u);
    EXPECT_TRUE(group.BossList.Empty());
    const CharaRecord& e = group.EnemyList.First();
    EXPECT_EQ(e.kind, c.storedKind);
    EXPECT_EQ(e.life, c.life);
    EXPECT_EQ(e.maxLife, static_cast<float>(c.life));
    EXPECT_EQ(e.vx, c.vx);
    EXPECT_EQ(e.vy, c.vy);
    EXPECT_EQ(e.workA, c.workA);
    EXPECT_EQ(e.workB, c.workB);
    EXPECT_EQ(e.counterA, c.counterA);
    EXPECT_EQ(e.counterB, 0);
    EXPECT_EQ(e.x, 1000.0f);
    EXPECT_EQ(e.y, 300.0f);
    EXPECT_EQ(e.drawW, 128);
    EXPECT_EQ(e.drawH, 128);
    EXPECT_EQ(e.hitW, 120);
    EXPECT_EQ(e.hitH, 120);
    EXPECT_EQ(e.collide, 2);
    EXPECT_EQ(e.bossPhase, 0);
    EXPECT_EQ(e.killed, 0);
    EXPECT_EQ(e.mover, nullptr);
  }
}

struct BossCase {
  int kind;
  float storedKind;
  float x, y, workA, workB;
  int life, size, hitSize, counterB, counterC;
};

const BossCase kBossCases[] = {
    {0, 0.0f, 900.0f, -200.0f, 900.0f, 359.0f, 250, 256, 200, 200, 10},
    {1, 1.0f, 900.0f, -100.0f, 900.0f, 500.0f, 350, 256, 200, 200, 0},
    {2, 2.0f, 900.0f, 500.0f, 900.0f, 500.0f, 450, 512, 252, 400, 0},
};

TEST(StageSpawnEnemy, BossesStartAtTheirOwnPlaceInPhaseOne) {
  for (const BossCase& c : kBossCases) {
    SCOPED_TRACE("boss " + std::to_string(c.kind));
    EnemyGroupData group;
    SpawnEnemy(group, 0, c.kind, 12.0f, 34.0f);  // the position given is ignored
    ASSERT_EQ(group.BossList.Size(), 1u);
    EXPECT_TRUE(group.EnemyList.Empty());
    const CharaRecord& b = group.BossList.First();
    EXPECT_EQ(b.kind, c.storedKind);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_EQ(b.workA, c.workA);
    EXPECT_EQ(b.workB, c.workB);
    EXPECT_EQ(b.life, c.life);
    EXPECT_EQ(b.maxLife, static_cast<float>(c.life));
    EXPECT_EQ(b.drawW, c.size);
    EXPECT_EQ(b.drawH, c.size);
    EXPECT_EQ(b.hitW, c.hitSize);
    EXPECT_EQ(b.hitH, c.hitSize);
    EXPECT_EQ(b.counterB, c.counterB);
    EXPECT_EQ(b.counterC, c.counterC);
    EXPECT_EQ(b.bossPhase, 1);
    EXPECT_EQ(b.collide, 2);
    EXPECT_EQ(b.counterA, 0);
    EXPECT_EQ(b.counterD, 0);
    EXPECT_EQ(b.vx, 0.0f);
    EXPECT_EQ(b.vy, 0.0f);
  }
}

TEST(StageSpawnEnemy, UnknownSelectorsAndKindsAppendNothing) {
  EnemyGroupData group;
  for (auto [selector, kind] : {std::pair{1, 6}, std::pair{1, -1}, std::pair{0, 3},
                                std::pair{0, -1}, std::pair{2, 0}, std::pair{-1, 1}}) {
    SpawnEnemy(group, selector, kind, 0.0f, 0.0f);
  }
  EXPECT_TRUE(group.EnemyList.Empty());
  EXPECT_TRUE(group.BossList.Empty());
}

// One spawn as the schedule makes it: stage frame, stored kind, x, y.
using Spawned = std::tuple<unsigned, float, float, float>;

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
        spawned.emplace_back(StageFrame, e.kind, e.x, e.y);
      }
      game->EnemyGroup.EnemyList.Clear();
      if (game->StagePhase != phase) {
        warningFrame = StageFrame;
        break;
      }
    }
    return spawned;
  }

  StageKit stage;
  std::unique_ptr<ShootGame> game = std::make_unique<ShootGame>();
  unsigned warningFrame = 0;
};

TEST_F(StageSchedule, StageOneSendsItsWavesFromTheRightThenTheWarning) {
  const std::vector<Spawned> expected = {
      {240, 2.3f, 1100, 415},  {420, 2.0f, 1100, 600},  {480, 2.1f, 1100, 200},
      {720, 2.1f, 1100, 384},  {900, 2.2f, 1100, 300},  {960, 2.2f, 1100, 460},
      {1020, 2.2f, 1100, 600}, {1200, 2.4f, 1100, 200}, {1500, 2.4f, 1100, 415},
      {1620, 2.1f, 1100, 600}, {1740, 2.4f, 1100, 415}, {1800, 2.1f, 1100, 200},
      {2100, 2.3f, 1100, 415}, {2220, 2.3f, 1100, 600}, {2340, 2.3f, 1100, 200},
      {2400, 2.2f, 1100, 415}, {2700, 2.4f, 1100, 200}, {2700, 2.3f, 1100, 600},
      {2880, 2.2f, 1100, 310}, {2880, 2.2f, 1100, 515}, {3120, 2.1f, 1100, 415},
      {3300, 2.4f, 1100, 200}, {3300, 2.4f, 1100, 600}, {3360, 2.0f, 1100, 415},
      {3600, 2.1f, 1100, 200}, {3600, 2.1f, 1100, 600}, {3780, 2.1f, 1100, 310},
      {3780, 2.1f, 1100, 515}, {3900, 2.3f, 1100, 310}, {3900, 2.3f, 1100, 515},
  };
  EXPECT_EQ(RunStage(1, 5000), expected);
  EXPECT_EQ(warningFrame, 4200u);
  EXPECT_EQ(game->StagePhase, 9);
  EXPECT_EQ(game->PhaseStep, 1);
  EXPECT_EQ(game->FadeLevel, 255);
  EXPECT_EQ(warning::BlinkDirection(*game), warning::kDarkening);
  EXPECT_EQ(warning::HalfBlinks(*game), 0.0f);
  EXPECT_EQ(warning::CautionRequest(*game), warning::kCautionDue);
  EXPECT_EQ(stage.Slots("StopSound"), std::vector<int>{sound_slot::kStageOneMusic});
}

TEST_F(StageSchedule, StageTwoSendsItsWavesNearerAndDrawsItsOffsetsInOrder) {
  GameRandom draws(StageKit::kSeed);
  const float rammerY = 200.0f + static_cast<float>(draws.Next(150));
  const float stepperY = 415.0f + static_cast<float>(draws.Next(185));
  const float sprayerY = 200.0f + static_cast<float>(draws.Next(400));
  const std::vector<Spawned> expected = {
      {660, 2.1f, 1030, 415},       {780, 2.4f, 1030, 200},       {780, 2.4f, 1030, 600},
      {900, 2.1f, 1030, 310},       {900, 2.1f, 1030, 415},       {900, 2.1f, 1030, 515},
      {1020, 2.3f, 1030, 200},      {1140, 2.4f, 1030, 310},      {1260, 2.3f, 1030, 415},
      {1380, 2.4f, 1030, 515},      {1500, 2.3f, 1030, 600},      {1620, 2.0f, 1030, 415},
      {1720, 2.0f, 1030, 280},      {1720, 2.0f, 1030, 620},      {1860, 2.2f, 1030, 310},
      {1860, 2.4f, 1030, 415},      {1860, 2.2f, 1030, 515},      {2040, 2.1f, 1030, rammerY},
      {2040, 2.3f, 1030, stepperY}, {2160, 2.2f, 1030, sprayerY}, {2220, 2.4f, 1030, 315},
      {2280, 2.3f, 1030, 600},      {2340, 2.2f, 1030, 200},      {2400, 2.4f, 1030, 515},
      {2460, 2.0f, 1030, 415},      {2640, 2.3f, 1030, 200},      {2640, 2.3f, 1030, 600},
      {2760, 2.0f, 1030, 310},      {2760, 2.0f, 1030, 515},      {2850, 2.4f, 1030, 415},
      {2880, 2.4f, 1030, 200},      {2880, 2.4f, 1030, 600},      {2940, 2.2f, 1030, 415},
      {2970, 2.1f, 1030, 310},      {2970, 2.1f, 1030, 515},      {3060, 2.0f, 1030, 200},
      {3060, 2.2f, 1030, 310},      {3060, 2.4f, 1030, 415},      {3060, 2.3f, 1030, 515},
      {3060, 2.1f, 1030, 600},
  };
  EXPECT_EQ(RunStage(2, 5000), expected);
  EXPECT_EQ(warningFrame, 3660u);
  EXPECT_EQ(game->StagePhase, 9);
  EXPECT_EQ(game->PhaseStep, 2);
  EXPECT_EQ(stage.Slots("StopSound"), std::vector<int>{sound_slot::kStageTwoMusic});
}

TEST_F(StageSchedule, OtherPhasesSpawnNothingEvenOnATableFrame) {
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
