// The paths a player takes through the opening, in the whole program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/catalog.h"
#include "support/game_runner.h"

namespace {

// Whole-program paths through the opening. The title accepts the decide
// button on its 114th frame (script frame 143); the opening's first frame
// follows.

constexpr const char* kToTheOpening = "30 -\n113 -\n1 Z\n";

// The trace lines of the opening and the first one after it.
std::vector<TraceLine> OpeningLines(const GameRun& run) {
  std::vector<TraceLine> lines;
  for (const TraceLine& line : run.trace) {
    if (line.Num("scene") == 1 || (!lines.empty() && lines.back().Num("scene") == 1)) {
      lines.push_back(line);
    }
    if (line.Num("scene") == 3) break;
  }
  return lines;
}

TEST(OpeningPaths, ShiftSkipsIntoPlayFromEveryPage) {
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::string script = kToTheOpening;
    for (int turn = 0; turn < page; ++turn) script += "1 RIGHT\n80 -\n";
    script += "1 SHIFT\n";
    const GameRun run = RunGame({"--frames", "1000", "--input",
                                 WriteScript("skip" + std::to_string(page) + ".txt", script)});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::vector<TraceLine> lines = OpeningLines(run);
    ASSERT_GE(lines.size(), 2u);
    const TraceLine& started = lines.back();
    const TraceLine& before = lines[lines.size() - 2];
    EXPECT_EQ(started.Num("scene"), 3);
    EXPECT_EQ(before.Num("scene"), 1);
    EXPECT_EQ(before.Num("storyPage"), page);
    EXPECT_EQ(started.Num("storyPage"), page);
    EXPECT_EQ(started.Num("fadeLevel"), 0);
    EXPECT_EQ(started.Num("present") - before.Num("present"), 256);
    EXPECT_EQ(started.Text("bright"), "[1,1,1]");
    EXPECT_EQ(started.TimesPlayed(sound_slot::kPageTurn), 1);
  }
}

TEST(OpeningPaths, PagesTurnBackAndForth) {
  std::string script = kToTheOpening;
  // Left on page 0 does nothing, and Right+Left there only turns forward.
  for (const char* key : {"RIGHT", "RIGHT", "LEFT", "LEFT", "LEFT", "RIGHT+LEFT"}) {
    script += std::string("1 ") + key + "\n80 -\n";
  }
  // Right+Left on page 1 turns forward to 2 and then, by page 1's back test, to
  // 0. The keys are read again after the first turn, 57 frames later, so they
  // are held that long.
  script += "58 RIGHT+LEFT\n80 -\n";
  const GameRun run =
      RunGame({"--frames", "1500", "--input", WriteScript("back-and-forth.txt", script)});
  ASSERT_EQ(run.status, 0) << run.stderrText;

  struct Turn {
    int page;
    double presents;  // since the previous trace line
    std::size_t pageTurnSounds;
  };
  const std::vector<Turn> expected = {{1, 58, 1}, {2, 58, 1}, {1, 58, 1},
                                      {0, 58, 1}, {1, 58, 1}, {0, 115, 2}};
  std::vector<Turn> seen;
  int page = 0;
  for (std::size_t i = 1; i < run.trace.size(); ++i) {
    const TraceLine& line = run.trace[i];
    if (line.Num("scene") != 1) continue;
    const double presents = line.Num("present") - run.trace[i - 1].Num("present");
    const auto turns = static_cast<std::size_t>(line.TimesPlayed(sound_slot::kPageTurn));
    if (turns > 0 || line.Num("storyPage") != page) {
      seen.push_back({static_cast<int>(line.Num("storyPage")), presents, turns});
      page = static_cast<int>(line.Num("storyPage"));
    } else {
      EXPECT_EQ(presents, 1) << line.text;
    }
    if (run.trace[i - 1].Num("scene") == 1) {
      EXPECT_EQ(line.Num("bgm"), sound_slot::kOpeningMusic) << line.text;
    }
  }
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].page, expected[i].page) << "turn " << i;
    EXPECT_EQ(seen[i].presents, expected[i].presents) << "turn " << i;
    EXPECT_EQ(seen[i].pageTurnSounds, expected[i].pageTurnSounds) << "turn " << i;
  }
  EXPECT_EQ(run.trace.back().Num("scene"), 1) << "turning pages never starts play";
}

}  // namespace
