// The whole program, headless: start-up, closing, the command line and the
// load-failure path.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/catalog.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"

TEST(HeadlessRun, StartsUpIntoTheTitleAndEndsWhenTheFramesRunOut) {
  const GameRun run = RunGame({"--frames", "120"});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  // 30 start-up presents show the loading picture; then one line per frame.
  ASSERT_EQ(run.trace.size(), 90u);
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    const TraceLine& line = run.trace[i];
    EXPECT_EQ(line.Num("scene"), 2) << line.text;
    EXPECT_EQ(line.Num("frame"), static_cast<double>(i + 1));
    EXPECT_EQ(line.Num("present"), static_cast<double>(i + 31));
  }
  for (const char* key :
       {"frame",     "present",   "scene",       "stagePhase", "stageFrame", "score",
        "color",     "cp",        "lives",       "control",    "shipX",      "shipY",
        "shots",     "enemies",   "bosses",      "bullets",    "effects",    "bossKind",
        "bossPhase", "bossLife",  "gameOver",    "playMode",   "titlePhase", "menuChoice",
        "storyPage", "fadeLevel", "endingRoute", "bright",     "bgm",        "sounds"}) {
    EXPECT_TRUE(run.trace.front().Has(key)) << key;
  }
}

TEST(HeadlessRun, SameSeedAndScriptGiveTheSameTrace) {
  const std::string script = WriteScript("same.txt", "170 -\n5 Z\n60 -\n40 SHIFT\n200 RIGHT+Z\n");
  const GameRun a = RunGame({"--frames", "500", "--seed", "7", "--input", script});
  const GameRun b = RunGame({"--frames", "500", "--seed", "7", "--input", script});
  ASSERT_EQ(a.status, 0) << a.stderrText;
  ASSERT_EQ(a.trace.size(), b.trace.size());
  for (std::size_t i = 0; i < a.trace.size(); ++i) ASSERT_EQ(a.trace[i].text, b.trace[i].text);
}

TEST(HeadlessRun, MissingLoadingPictureLeavesABlankStart) {
  const std::string root = MakeFixtureMedia(ScratchDir("no-loading"), {catalog::kLoadingPicture});
  const GameRun run = RunGame({"--frames", "40"}, root);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.trace.size(), 10u);
}

TEST(HeadlessRun, MissingAssetStopsWithTheMessageAndAFailureStatus) {
  const std::string missing = "media\\Images\\MAIN\\Chara\\teki\\me\\1.png";  // loaded, never shown
  const std::string root = MakeFixtureMedia(ScratchDir("no-me1"), {missing});
  const GameRun run = RunGame({"--frames", "40"}, root);
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(run.trace.empty());
  EXPECT_NE(run.stderrText.find("ファイルの読み込みエラー"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("media/Images/MAIN/Chara/teki/me/1.png"), std::string::npos);
}

TEST(HeadlessRun, BadCommandLinesAndScriptsStopWithStatusTwo) {
  const std::string badScript = WriteScript("bad.txt", "10 -\n\n5 Z+FIRE\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames", "0"}, "--frames needs a whole number"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--screenshot", "7"}, "--screenshot needs N:FILE"},
      {{"--screenshot", "0:a.png"}, "--screenshot needs N:FILE"},
      {{"--volume", "101"}, "--volume needs a whole number"},
      {{"--input", badScript}, "bad.txt:3: unknown key 'FIRE'"},
      {{"--input", "/nonexistent/script.txt"}, "cannot open the input script"},
  };
  for (const Case& c : cases) {
    const GameRun run = RunGame(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    EXPECT_TRUE(run.trace.empty());
  }
}

TEST(HeadlessRun, ScreenshotIsTheRequestedFrame) {
  const std::string dir = ScratchDir("shots");
  const GameRun run = RunGame({"--frames", "35", "--screenshot", "1:" + dir + "/one.png",
                               "--screenshot", "35:" + dir + "/last.png"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(std::filesystem::exists(dir + "/one.png"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/last.png"));
}
