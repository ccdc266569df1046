// Whole games through the real program: one lost in normal mode back to the
// title, one won in endless mode through the three bosses to the ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/catalog.h"
#include "support/game_runner.h"
#include "support/title_into_play.h"

namespace {

// From the title into play, then `play` for the rest of the run.
std::string ScriptIntoPlay(const std::string& name, bool endless, const std::string& play) {
  return WriteScript(name, TitleIntoPlay(endless ? Lives::kEndless : Lives::kNormal) + play);
}

// A stretch of trace lines with the same scene and stage phase.
struct Stretch {
  int scene;
  int phase;
  std::size_t first;
  std::size_t last;
  std::size_t Length() const { return last - first + 1; }
};

std::vector<Stretch> PlayStretches(const std::vector<TraceLine>& trace) {
  std::vector<Stretch> stretches;
  bool played = false;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const int scene = static_cast<int>(trace[i].Num("scene"));
    const int phase = static_cast<int>(trace[i].Num("stagePhase"));
    played = played || scene == 3;
    if (!played) continue;
    if (!stretches.empty() && stretches.back().scene == scene && stretches.back().phase == phase) {
      stretches.back().last = i;
    } else {
      stretches.push_back({scene, phase, i, i});
    }
  }
  return stretches;
}

std::vector<std::size_t> CautionOffsets(const std::vector<TraceLine>& trace, const Stretch& s) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = s.first; i <= s.last; ++i) {
    for (int k = trace[i].TimesPlayed(sound_slot::kCaution); k > 0; --k)
      offsets.push_back(i - s.first);
  }
  return offsets;
}

TEST(StageHeadless, AGameLostInNormalModeRunsTheGameOverPictureBackToTheTitle) {
  const GameRun run = RunGame({"--frames", "3000", "--seed", "5", "--input",
                               ScriptIntoPlay("lost.txt", false, "20000 -\n")});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto& trace = run.trace;

  std::size_t lastHit = 0;
  while (lastHit < trace.size() && trace[lastHit].Num("gameOver") != 1) ++lastHit;
  ASSERT_LT(lastHit + 700, trace.size()) << "the parked ship was expected to lose both lives";
  EXPECT_EQ(trace[lastHit].Num("playMode"), 0);
  EXPECT_EQ(trace[lastHit].Num("lives"), 0);
  EXPECT_EQ(trace[lastHit].Num("stagePhase"), 1);

  // From the next frame on the stage is over; until the play scene sets up the
  // game-over picture the screen stays lit and the stage counter runs on.
  std::size_t start = lastHit + 1;
  while (start < trace.size() &&
         static_cast<int>(trace[start].Num("bgm")) != sound_slot::kGameOverMusic) {
    EXPECT_EQ(trace[start].Num("stagePhase"), 8) << trace[start].text;
    EXPECT_EQ(trace[start].Text("bright"), "[255,255,255]") << trace[start].text;
    EXPECT_EQ(trace[start].Num("stageFrame"), trace[start - 1].Num("stageFrame") + 1);
    ++start;
  }
  ASSERT_LT(start, trace.size());
  EXPECT_EQ(trace[start].Num("stageFrame"), 1) << "counted from the game-over start";
  EXPECT_GE(trace[start].Num("enemies"), 1) << "the drifter";

  // The picture slides in from stage frame 100, the fade follows once it has
  // passed the left edge, and the title comes when the stage frame is 561.
  std::size_t title = start;
  while (title < trace.size() && trace[title].Num("scene") == 3) ++title;
  ASSERT_LT(title, trace.size());
  EXPECT_EQ(trace[title].Num("scene"), 2);
  EXPECT_EQ(title - start, 561u);
  EXPECT_EQ(trace[title - 1].Num("fadeLevel"), 0);
  EXPECT_EQ(trace[start + 305].Num("fadeLevel"), 255);
  EXPECT_EQ(trace[start + 306].Num("fadeLevel"), 254);
  EXPECT_EQ(trace[title - 1].Text("bright"), "[0,0,0]");

  for (const TraceLine& line : trace) {
    EXPECT_EQ(line.TimesPlayed(sound_slot::kCaution), 0) << "no warning in a game lost in stage 1";
  }
  for (std::size_t i = title; i < trace.size(); ++i) ASSERT_EQ(trace[i].Num("scene"), 2);
}

TEST(StageHeadless, AGameWonInEndlessModeMeetsTheThreeBossesAndEndsInTheEnding) {
  const GameRun run = RunGame({"--frames", "100000", "--seed", "5", "--input",
                               ScriptIntoPlay("won.txt", true, WinningSweep())});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto& trace = run.trace;
  const std::vector<Stretch> stretches = PlayStretches(trace);

  std::vector<int> phases;
  for (const Stretch& s : stretches) {
    if (s.scene == 3) phases.push_back(s.phase);
  }
  ASSERT_EQ(phases, (std::vector<int>{1, 9, 3, 6, 2, 9, 4, 5, 7}));
  ASSERT_EQ(stretches.size(), 10u);
  EXPECT_EQ(stretches.back().scene, 6) << "the ending follows the results";
  EXPECT_EQ(trace[stretches[0].first].Num("playMode"), 1);

  // Stage 1 runs to stage frame 4200, stage 2 from the first boss's clear
  // counter to 3660 (as the trace shows them, one frame on).
  EXPECT_EQ(trace[stretches[1].first].Num("stageFrame"), 4201);
  EXPECT_EQ(trace[stretches[5].first].Num("stageFrame"), 3661);

  // A warning starts in a stage frame (the first line of its stretch) and lasts
  // 254 frames with the caution sound on its 1st, 127th and 254th; on the
  // 254th the boss enters and its fight begins.
  for (std::size_t w : {1u, 5u}) {
    SCOPED_TRACE("warning " + std::to_string(w));
    const Stretch& warning = stretches[w];
    EXPECT_EQ(warning.Length(), 254u);
    const Stretch withBossEntry{3, 9, warning.first, warning.last + 1};
    EXPECT_EQ(CautionOffsets(trace, withBossEntry), (std::vector<std::size_t>{1, 127, 254}));
    EXPECT_EQ(trace[warning.last].Num("bosses"), 0);
    EXPECT_EQ(trace[warning.last + 1].Num("bosses"), 1);
  }

  // The bosses in order, each through its three phases.
  struct Fight {
    std::size_t stretch;
    std::vector<double> kinds;
  };
  for (const Fight& fight : {Fight{2, {0}}, Fight{6, {1}}, Fight{7, {2}}}) {
    const Stretch& s = stretches[fight.stretch];
    std::vector<double> bossPhases;
    for (std::size_t i = s.first; i <= s.last; ++i) {
      if (trace[i].IsNull("bossPhase")) continue;
      EXPECT_EQ(trace[i].Num("bossKind"), fight.kinds[0]) << trace[i].text;
      const double p = trace[i].Num("bossPhase");
      if (bossPhases.empty() || bossPhases.back() != p) bossPhases.push_back(p);
    }
    EXPECT_EQ(bossPhases, (std::vector<double>{1, 2, 3})) << "boss " << fight.kinds[0];
  }

  // Music of each phase, as it stands at the phase's last frame.
  struct Music {
    std::size_t stretch;
    int slot;
  };
  for (const Music& m :
       {Music{0, sound_slot::kStageOneMusic}, Music{2, sound_slot::kFirstBossMusic},
        Music{3, sound_slot::kClearMusic}, Music{4, sound_slot::kStageTwoMusic},
        Music{6, sound_slot::kSecondBossMusic}, Music{7, sound_slot::kThirdBossMusic},
        Music{8, sound_slot::kClearMusic}}) {
    EXPECT_EQ(trace[stretches[m.stretch].last].Num("bgm"), m.slot) << "stretch " << m.stretch;
  }

  // The clear picture hands over to stage 2 at stage frame 585, the results
  // to the ending at 928, both counted from the boss's defeat.
  EXPECT_EQ(trace[stretches[3].first].Num("stageFrame"), 1);
  EXPECT_EQ(stretches[3].Length(), 585u);
  EXPECT_EQ(trace[stretches[8].first].Num("stageFrame"), 1);
  EXPECT_EQ(stretches[8].Length(), 928u);

  const TraceLine& ending = trace[stretches.back().first];
  EXPECT_EQ(ending.Num("endingRoute"), ending.Num("color") == 100 ? 0 : 1) << ending.text;
}

}  // namespace
