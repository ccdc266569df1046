// The whole program, headless: start-up, closing, the command line and the
// load-failure path.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/catalog.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"
#include "support/png_pixels.h"
#include "support/title_into_play.h"

// --frames counts presents, start-up included, so 120 presents less the 30 of start-up leave the
// 90 trace lines expected here.
TEST(HeadlessRun, StartsUpIntoTheTitleAndEndsWhenTheFramesRunOut) {
  const GameRun run = RunGame({"--frames", "120"});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  // 30 start-up presents show the loading picture; then one line per frame.
  ASSERT_EQ(run.trace.size(), 90u);
  // The numbers are checked without a gap: i = 0 must be frame 1 at present 31, and i = 89 frame
  // 90 at present 120, the last one asked for.
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    const TraceLine& line = run.trace[i];
    EXPECT_EQ(line.Num("scene"), 2) << line.text;
    EXPECT_EQ(line.Num("frame"), static_cast<double>(i + 1));
    EXPECT_EQ(line.Num("present"), static_cast<double>(i + 31));
  }
  // Only the first line is searched for the keys. front() needs a trace that is not empty, which
  // the ASSERT_EQ on the size has settled by now.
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
  const std::string script = WriteScript("same.txt", TitleIntoPlay() + "200 RIGHT+Z\n");
  const GameRun a = RunGame({"--frames", "700", "--seed", "7", "--input", script});
  const GameRun b = RunGame({"--frames", "700", "--seed", "7", "--input", script});
  ASSERT_EQ(a.status, 0) << a.stderrText;
  // The sizes must agree before the loop, which indexes b.trace by the length of a.trace.
  ASSERT_EQ(a.trace.size(), b.trace.size());
  // ASSERT ends the test at the first line that differs. Once two runs part, later lines are
  // likely to differ as well and would only bury the place where it began.
  for (std::size_t i = 0; i < a.trace.size(); ++i) ASSERT_EQ(a.trace[i].text, b.trace[i].text);
}

TEST(HeadlessRun, MissingLoadingPictureStopsWithTheMessageAndAFailureStatus) {
  const std::string root = MakeFixtureMedia(ScratchDir("no-loading"), {catalog::kLoadingPicture});
  const GameRun run = RunGame({"--frames", "40"}, root);
  EXPECT_EQ(run.status, 1) << run.stderrText;
  // A good run of 40 presents leaves 10 trace lines, so an empty trace shows that the program
  // stopped before its first traced frame.
  EXPECT_TRUE(run.trace.empty());
  EXPECT_NE(run.stderrText.find("ファイルの読み込みエラー"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("media/Images/loading.png"), std::string::npos) << run.stderrText;
}

TEST(HeadlessRun, MissingAssetStopsWithTheMessageAndAFailureStatus) {
  const std::string missing = "media\\Images\\MAIN\\Chara\\teki\\me\\1.png";  // loaded, never shown
  const std::string root = MakeFixtureMedia(ScratchDir("no-me1"), {missing});
  const GameRun run = RunGame({"--frames", "40"}, root);
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(run.trace.empty());
  EXPECT_NE(run.stderrText.find("ファイルの読み込みエラー"), std::string::npos) << run.stderrText;
  // The file is left out under its backslash name, but the message must give the path with forward
  // slashes.
  EXPECT_NE(run.stderrText.find("media/Images/MAIN/Chara/teki/me/1.png"), std::string::npos);
}

TEST(HeadlessRun, BadCommandLinesAndScriptsStopWithStatusTwo) {
  const std::string badScript = WriteScript("bad.txt", "10 -\n\n5 Z+FIRE\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is a part of the expected text, looked for anywhere in standard error. The
  // numbers sit just outside their ranges: 0 for --frames and for a screenshot's N, which both
  // start at 1, -1 for --seed and 101 for --volume.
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

// The keys and the volumes of the command line: good values start the game,
// faults stop it before it starts with status 2 and say what is wrong.
TEST(HeadlessRun, KeysAndVolumesAreTakenOrRefusedWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;  // on standard error; nullptr for a good value
  };
  // "fire=X" clashes although bomb is not named, because bomb then keeps its default X. An empty
  // --keys value and a missing one are different faults with different messages. The "-1" after
  // --effects-volume must be read as its value, not as another option.
  const Case cases[] = {
      {{"--keys", "fire=J,bomb=K,slow=L"}, 0, nullptr},
      {{"--keys", "up=W,down=S,left=A,right=D,pause=Return,skip=Tab"}, 0, nullptr},
      {{"--keys", "jump=J"}, 2, "chroma-canon: --keys: unknown action 'jump'"},
      {{"--keys", "fire=Nokey"}, 2, "chroma-canon: --keys: unknown key 'Nokey' for fire"},
      {{"--keys", "fire=J,bomb=J"}, 2, "chroma-canon: --keys: J is given to both fire and bomb"},
      {{"--keys", "fire=X"}, 2, "chroma-canon: --keys: X is given to both fire and bomb"},
      {{"--keys", ""}, 2, "chroma-canon: --keys needs ACTION=KEY pairs joined by commas"},
      {{"--keys"}, 2, "chroma-canon: --keys needs a value"},
      {{"--music-volume", "0", "--effects-volume", "100"}, 0, nullptr},
      {{"--music-volume", "55", "--effects-volume", "7", "--volume", "80"}, 0, nullptr},
      {{"--music-volume", "101"}, 2, "--music-volume needs a whole number from 0 to 100"},
      {{"--effects-volume", "-1"}, 2, "--effects-volume needs a whole number from 0 to 100"},
      {{"--effects-volume", "5%"}, 2, "--effects-volume needs a whole number from 0 to 100"},
  };
  for (const Case& c : cases) {
    // --frames goes first so that a case's own arguments end the command line. With {"--keys"}
    // alone nothing may follow, or the next word could be taken as its value.
    std::vector<std::string> args = {"--frames", "40"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GameRun run = RunGame(args);
    EXPECT_EQ(run.status, c.status) << c.args.back() << ": " << run.stderrText;
    // A null message marks a good value, and find() must not be given a null pointer.
    if (c.message) {
      EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
      EXPECT_TRUE(run.trace.empty());
    } else {
      // 40 presents less the 30 of start-up.
      EXPECT_EQ(run.trace.size(), 10u) << c.args.back();
    }
  }
}

TEST(HeadlessRun, ScreenshotIsTheRequestedFrame) {
  // One run saves frame 55 and its neighbours; a second run ends on frame 55
  // and saves only that one. The title's logo is moving then, so the same
  // picture from both runs, unlike either neighbour, is frame 55 and no other.
  const std::string dir = ScratchDir("shots");
  // The N of N:FILE counts presents, as --frames does, so 55 is the 25th frame after start-up. The
  // option may be repeated, one picture each time.
  const GameRun around =
      RunGame({"--frames", "60", "--screenshot", "54:" + dir + "/54.png", "--screenshot",
               "55:" + dir + "/55.png", "--screenshot", "56:" + dir + "/56.png"});
  ASSERT_EQ(around.status, 0) << around.stderrText;
  const GameRun last = RunGame({"--frames", "55", "--screenshot", "55:" + dir + "/last.png"});
  ASSERT_EQ(last.status, 0) << last.stderrText;

  const PngPixels before = ReadPngPixels(dir + "/54.png");
  const PngPixels frame = ReadPngPixels(dir + "/55.png");
  const PngPixels after = ReadPngPixels(dir + "/56.png");
  const PngPixels ending = ReadPngPixels(dir + "/last.png");
  // The sizes are settled before the pictures are compared, since two empty buffers would also be
  // equal.
  ASSERT_EQ(frame.width, 1024);
  ASSERT_EQ(frame.height, 768);
  ASSERT_EQ(frame.rgba.size(), std::size_t{1024} * 768 * 4);
  // Compared as a bool, so that a failure prints the sentence and not raw pixel values.
  EXPECT_TRUE(ending.rgba == frame.rgba) << "frame 55 differs between the two runs";
  EXPECT_FALSE(before.rgba == frame.rgba) << "frame 54 saved in place of 55";
  EXPECT_FALSE(after.rgba == frame.rgba) << "frame 56 saved in place of 55";
}
