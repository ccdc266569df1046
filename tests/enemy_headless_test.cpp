// Enemies and bosses in a whole game: an endless-lives run that only holds the
// fire key, from the title through all three bosses to the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "assets/catalog.h"
#include "support/game_runner.h"
#include "support/title_into_play.h"

namespace {

bool Played(const TraceLine& line, int slot) {
  return line.TimesPlayed(slot) > 0;
}

struct BossStretch {
  int kind;
  int phase;
  std::size_t firstLine;
  std::size_t endLine;  // one past the last
  double highestLife;
};

class EnemyHeadless : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string script =
        WriteScript("enemy-endless.txt", TitleIntoPlay(Lives::kEndless) + "100000 Z\n");
    run_ = RunGame({"--frames", "90000", "--seed", "5", "--input", script});
  }

  // Consecutive trace lines showing the same boss in the same phase.
  static std::vector<BossStretch> BossStretches() {
    std::vector<BossStretch> stretches;
    for (std::size_t i = 0; i < run_->trace.size(); ++i) {
      const TraceLine& line = run_->trace[i];
      if (line.IsNull("bossKind")) continue;
      const int kind = static_cast<int>(line.Num("bossKind"));
      const int phase = static_cast<int>(line.Num("bossPhase"));
      if (stretches.empty() || stretches.back().kind != kind || stretches.back().phase != phase ||
          stretches.back().endLine != i) {
        stretches.push_back({kind, phase, i, i, 0.0});
      }
      stretches.back().endLine = i + 1;
      stretches.back().highestLife = std::max(stretches.back().highestLife, line.Num("bossLife"));
    }
    return stretches;
  }

  static std::optional<GameRun> run_;
};

std::optional<GameRun> EnemyHeadless::run_;

TEST_F(EnemyHeadless, EveryBossLivesThroughThreePhasesWithFullLivesInTurn) {
  ASSERT_EQ(run_->status, 0) << run_->stderrText;
  const auto stretches = BossStretches();
  struct Expect {
    int kind, phase;
    double life;
  };
  const Expect expected[] = {{0, 1, 250}, {0, 2, 300}, {0, 3, 300}, {1, 1, 350}, {1, 2, 350},
                             {1, 3, 350}, {2, 1, 450}, {2, 2, 450}, {2, 3, 450}};
  ASSERT_EQ(stretches.size(), std::size(expected));
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stretches[i].kind, expected[i].kind);
    EXPECT_EQ(stretches[i].phase, expected[i].phase);
    // Refilled to full; the volley already on its way may hit in the same frame.
    EXPECT_LE(stretches[i].highestLife, expected[i].life);
    EXPECT_GE(stretches[i].highestLife, expected[i].life - 10);
  }
  // Won: the ending follows the last boss.
  const bool ending = std::any_of(run_->trace.begin(), run_->trace.end(),
                                  [](const TraceLine& line) { return line.Num("scene") == 6; });
  EXPECT_TRUE(ending);
}

TEST_F(EnemyHeadless, Boss2OpensWithItsCloudOnItsFirstUpdate) {
  ASSERT_EQ(run_->status, 0) << run_->stderrText;
  const auto stretches = BossStretches();
  const auto boss2 = std::find_if(stretches.begin(), stretches.end(),
                                  [](const BossStretch& s) { return s.kind == 2; });
  ASSERT_NE(boss2, stretches.end());
  // Created by the stage script after the enemy update; it first acts a frame later.
  const TraceLine& created = run_->trace[boss2->firstLine];
  const TraceLine& first = run_->trace[boss2->firstLine + 1];
  EXPECT_EQ(created.Num("bullets"), 0) << "Boss1's last hit cleared the bullets";
  EXPECT_EQ(first.Num("bullets"), 80);
  EXPECT_TRUE(Played(first, sound_slot::kEnemyShot));
}

TEST_F(EnemyHeadless, Boss2SecondPhaseBeatsOnEveryFifthStageFrame) {
  ASSERT_EQ(run_->status, 0) << run_->stderrText;
  const auto stretches = BossStretches();
  const auto phase2 = std::find_if(stretches.begin(), stretches.end(), [](const BossStretch& s) {
    return s.kind == 2 && s.phase == 2;
  });
  ASSERT_NE(phase2, stretches.end());
  ASSERT_GT(phase2->endLine - phase2->firstLine, 100u);
  for (std::size_t i = phase2->firstLine; i < phase2->endLine; ++i) {
    const TraceLine& line = run_->trace[i];
    // The trace is written after the frame has counted its StageFrame up.
    const auto frameDuringUpdate = static_cast<long>(line.Num("stageFrame")) - 1;
    ASSERT_EQ(Played(line, sound_slot::kEnemyShot2), frameDuringUpdate % 5 == 0) << line.text;
  }
}

}  // namespace
