// The player's ways out of the title screen, through the whole program.
#include <gtest/gtest.h>

#include <string>

#include "assets/catalog.h"
#include "support/game_runner.h"

namespace {

// Whole-program paths. The game presents 30 start-up frames first, so script
// frame 30 holds the keys of the title's first frame, which is trace line 1.

bool Played(const TraceLine& line, int slot) {
  return line.TimesPlayed(slot) > 0;
}

TEST(TitlePaths, StartEntryLeadsThroughTheOpeningIntoPlay) {
  // Z held from the first frame only counts once the menu is ready; Right held
  // then turns both pages and starts the game.
  const std::string script = WriteScript("start-entry.txt", "30 -\n2000 Z+RIGHT\n");
  const GameRun run = RunGame({"--frames", "530", "--input", script});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_GE(run.trace.size(), 117u);
  const auto& t = run.trace;
  for (std::size_t i = 0; i < 113; ++i) {
    ASSERT_EQ(t[i].Num("scene"), 2) << t[i].text;
    ASSERT_FALSE(Played(t[i], sound_slot::kDecide)) << t[i].text;
  }
  EXPECT_EQ(t[0].Num("bgm"), sound_slot::kTitleTuneNormal);
  EXPECT_EQ(t[112].Num("titlePhase"), 10);

  const TraceLine& decided = t[113];  // frame 114
  EXPECT_EQ(decided.Num("titlePhase"), 20);
  EXPECT_EQ(decided.Num("scene"), 1);
  EXPECT_EQ(decided.Num("menuChoice"), 0);
  EXPECT_EQ(decided.Num("storyPage"), 0);
  EXPECT_TRUE(Played(decided, sound_slot::kDecide));

  // One page turn a frame: 57 transition frames plus the frame's own.
  for (std::size_t i : {114u, 115u}) {
    EXPECT_EQ(t[i].Num("scene"), 1) << t[i].text;
    EXPECT_EQ(t[i].Num("storyPage"), double(i - 113)) << t[i].text;
    EXPECT_EQ(t[i].Num("present") - t[i - 1].Num("present"), 58) << t[i].text;
    EXPECT_EQ(t[i].Num("bgm"), sound_slot::kOpeningMusic) << t[i].text;
    EXPECT_TRUE(Played(t[i], sound_slot::kPageTurn)) << t[i].text;
  }

  const TraceLine& started = t[116];  // frame 117: Right on the last page
  EXPECT_EQ(started.Num("scene"), 3);
  EXPECT_EQ(started.Num("storyPage"), 2);
  EXPECT_EQ(started.Num("fadeLevel"), 0);
  EXPECT_EQ(started.Num("present") - t[115].Num("present"), 256);
  EXPECT_EQ(started.Text("bright"), "[1,1,1]");
  EXPECT_TRUE(Played(started, sound_slot::kPageTurn));
}

TEST(TitlePaths, EndEntryQuitsAfterThatFrame) {
  const std::string script =
      WriteScript("end-entry.txt", "30 -\n120 -\n1 DOWN\n5 -\n1 Z\n2000 Z\n");
  const GameRun run = RunGame({"--frames", "3000", "--input", script});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  ASSERT_EQ(run.trace.size(), 127u) << "the program ends with the deciding frame";
  EXPECT_TRUE(Played(run.trace[120], sound_slot::kCursor));
  EXPECT_EQ(run.trace[120].Num("menuChoice"), 1);
  const TraceLine& last = run.trace.back();
  EXPECT_EQ(last.Num("scene"), 7);
  EXPECT_EQ(last.Num("menuChoice"), 1);
  EXPECT_TRUE(Played(last, sound_slot::kDecide));
}

TEST(TitlePaths, UpAndDownTogetherEndOnTheEndEntryAndUpAloneStaysQuiet) {
  const std::string script = WriteScript("cursor.txt", "30 -\n10 UP+DOWN\n10 UP\n");
  const GameRun run = RunGame({"--frames", "50", "--input", script});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_EQ(run.trace.size(), 20u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(run.trace[i].Num("menuChoice"), 1) << i;
    EXPECT_TRUE(Played(run.trace[i], sound_slot::kCursor)) << i;
  }
  EXPECT_EQ(run.trace[10].Num("menuChoice"), 0);
  EXPECT_TRUE(Played(run.trace[10], sound_slot::kCursor));
  for (std::size_t i = 11; i < 20; ++i) {
    EXPECT_EQ(run.trace[i].Num("menuChoice"), 0) << i;
    EXPECT_FALSE(Played(run.trace[i], sound_slot::kCursor)) << i;
  }
}

TEST(TitlePaths, HeldSpaceTogglesEndlessLivesEvery51FramesAndTintsTheTitle) {
  const std::string script = WriteScript("space-held.txt", "30 -\n160 SPACE\n");
  const GameRun run = RunGame({"--frames", "190", "--input", script});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_EQ(run.trace.size(), 160u);
  int mode = 0;
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    const int frame = static_cast<int>(i) + 1;
    if (frame == 2 || frame == 53 || frame == 104 || frame == 155) mode = 1 - mode;
    EXPECT_EQ(run.trace[i].Num("playMode"), mode) << "frame " << frame;
    EXPECT_EQ(run.trace[i].Text("bright"), mode ? "[100,100,255]" : "[255,255,255]")
        << "frame " << frame;
  }
}

TEST(TitlePaths, EndlessLivesChosenOnTheTitleReachPlay) {
  // Space for the first three frames (one toggle), then start and skip.
  const std::string script = WriteScript("endless.txt", "30 -\n3 SPACE\n110 -\n1 Z\n1 SHIFT\n");
  const GameRun run = RunGame({"--frames", "420", "--input", script});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_GE(run.trace.size(), 115u);
  EXPECT_EQ(run.trace[112].Num("playMode"), 1);
  EXPECT_EQ(run.trace[113].Num("scene"), 1);
  EXPECT_EQ(run.trace[114].Num("scene"), 3);
  EXPECT_EQ(run.trace[114].Num("playMode"), 1);
}

}  // namespace
