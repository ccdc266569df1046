// The platform layer's own rules: key mapping, random numbers, input scripts,
// frame pacing and statistics, media paths and the kept close request.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/frame_stats.h"
#include "platform/input_script.h"
#include "platform/key_bindings.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/media_path.h"
#include "platform/random.h"
#include "platform/window/frame_pacer.h"
#include "support/fixture_media.h"
#include "support/recording_kit.h"

TEST(KeyMap, EveryKeyTheGameReadsReachesItsPadBitAndScancode) {
  struct Case {
    int dik;
    LogicalKey key;
    int padBit;
    SDL_Scancode sdl;
  };
  const Case cases[] = {
      {dik::kUp, LogicalKey::kUp, pad::kUp, SDL_SCANCODE_UP},
      {dik::kNumpad8, LogicalKey::kUp, pad::kUp, SDL_SCANCODE_KP_8},
      {dik::kDown, LogicalKey::kDown, pad::kDown, SDL_SCANCODE_DOWN},
      {dik::kNumpad2, LogicalKey::kDown, pad::kDown, SDL_SCANCODE_KP_2},
      {dik::kLeft, LogicalKey::kLeft, pad::kLeft, SDL_SCANCODE_LEFT},
      {dik::kNumpad4, LogicalKey::kLeft, pad::kLeft, SDL_SCANCODE_KP_4},
      {dik::kRight, LogicalKey::kRight, pad::kRight, SDL_SCANCODE_RIGHT},
      {dik::kNumpad6, LogicalKey::kRight, pad::kRight, SDL_SCANCODE_KP_6},
      {dik::kZ, LogicalKey::kZ, pad::kShot, SDL_SCANCODE_Z},
      {dik::kX, LogicalKey::kX, pad::kBomb, SDL_SCANCODE_X},
      {dik::kC, LogicalKey::kC, pad::kC, SDL_SCANCODE_C},
      {dik::kA, LogicalKey::kA, pad::kA, SDL_SCANCODE_A},
      {dik::kS, LogicalKey::kS, pad::kS, SDL_SCANCODE_S},
      {dik::kD, LogicalKey::kD, pad::kD, SDL_SCANCODE_D},
      {dik::kQ, LogicalKey::kQ, pad::kQ, SDL_SCANCODE_Q},
      {dik::kW, LogicalKey::kW, pad::kW, SDL_SCANCODE_W},
      {dik::kEscape, LogicalKey::kEscape, pad::kEscape, SDL_SCANCODE_ESCAPE},
      {dik::kSpace, LogicalKey::kSpace, pad::kSpace, SDL_SCANCODE_SPACE},
      {dik::kLeftShift, LogicalKey::kShift, 0, SDL_SCANCODE_LSHIFT},
  };
  RecordingKit kit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dik);
    ASSERT_EQ(LogicalKeyFromScanCode(c.dik), c.key);
    // Esc is the pause's by default, in the window and the page: it holds nothing.
    EXPECT_EQ(KeyBindings().LogicalKeysOf(static_cast<int>(c.sdl)),
              c.key == LogicalKey::kEscape ? 0u : KeyBit(c.key));
    kit.heldKeys = KeyBit(c.key);
    EXPECT_EQ(KitPadState(), c.padBit);
    EXPECT_NE(KitKeyDown(c.dik), 0);
    EXPECT_EQ(KitKeyDown(dik::kC == c.dik ? dik::kZ : dik::kC), 0);
  }
  EXPECT_FALSE(LogicalKeyFromScanCode(0x3B).has_value());  // F1 is not a game key
}

TEST(KitRandom, SameSeedSameNumbersAndBoundsInclusive) {
  GameRandom a(1), b(1);
  // The standard fixes the engine's first output for seed 1; a full-width range maps it unchanged.
  EXPECT_EQ(a.Next(2147483647), 1791095845);
  b.Next(2147483647);
  bool sawZero = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    const int value = a.Next(6);
    EXPECT_EQ(value, b.Next(6));
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 6);
    sawZero |= value == 0;
    sawTop |= value == 6;
  }
  EXPECT_TRUE(sawZero && sawTop);
  EXPECT_EQ(a.Next(0), 0);
  EXPECT_EQ(a.Next(-5), 0);
}

TEST(InputScript, ParsesRunsCommentsAndBlankLines) {
  std::istringstream in("# warm-up\n\n30 -\n  2 RIGHT+Z   # fire\n1 SHIFT+UP+SPACE\n");
  std::string error;
  const auto script = InputScript::Parse(in, "s.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->FrameCount(), 33u);
  EXPECT_EQ(script->KeysAt(29), 0u);
  EXPECT_EQ(script->KeysAt(30), KeyBit(LogicalKey::kRight) | KeyBit(LogicalKey::kZ));
  EXPECT_EQ(script->KeysAt(31), KeyBit(LogicalKey::kRight) | KeyBit(LogicalKey::kZ));
  EXPECT_EQ(script->KeysAt(32),
            KeyBit(LogicalKey::kShift) | KeyBit(LogicalKey::kUp) | KeyBit(LogicalKey::kSpace));
  EXPECT_EQ(script->KeysAt(33), 0u);  // nothing after the end
  EXPECT_EQ(script->KeysAt(0), 0u);   // asking backwards works too

  std::ostringstream out;
  WriteInputScript(out, *script);
  EXPECT_EQ(out.str(), "30 -\n2 RIGHT+Z\n1 UP+SPACE+SHIFT\n");
}

// The replay asks frame after frame, but a reader may step back: every answer
// must hold whatever was asked before it.
TEST(InputScript, KeysAtAnswersEarlierFramesAfterLaterOnes) {
  std::istringstream in("2 Z\n3 -\n2 RIGHT\n1 UP\n");
  std::string error;
  const auto script = InputScript::Parse(in, "s.txt", error);
  ASSERT_TRUE(script) << error;
  const std::uint32_t z = KeyBit(LogicalKey::kZ);
  const std::uint32_t right = KeyBit(LogicalKey::kRight);
  const std::uint32_t up = KeyBit(LogicalKey::kUp);
  struct Ask {
    std::uint64_t frame;
    std::uint32_t keys;
  };
  const Ask asks[] = {
      {6, right}, {5, right},  // back within the same run
      {7, up},    {1, z},      // back across three runs to the first
      {4, 0u},    {3, 0u},     // an empty run
      {8, 0u},    {6, right},  // past the end, then back into the script
      {0, z},     {7, up},     // the very first frame, then the last
  };
  for (std::size_t i = 0; i < std::size(asks); ++i) {
    EXPECT_EQ(script->KeysAt(asks[i].frame), asks[i].keys)
        << "ask " << i << ": frame " << asks[i].frame;
  }
}

TEST(InputScript, LongRunsWriteBackAsLinesThatReadAgain) {
  // Two lines of the same keys join into one run longer than a line may hold.
  std::istringstream in("30 -\n200000000 -\n2 Z\n");
  std::string error;
  const auto script = InputScript::Parse(in, "long.txt", error);
  ASSERT_TRUE(script) << error;
  std::ostringstream out;
  WriteInputScript(out, *script);
  EXPECT_EQ(out.str(), "200000000 -\n30 -\n2 Z\n");
  std::istringstream again(out.str());
  const auto reread = InputScript::Parse(again, "again.txt", error);
  ASSERT_TRUE(reread) << error;
  EXPECT_EQ(reread->FrameCount(), script->FrameCount());
  EXPECT_EQ(reread->KeysAt(200000030), KeyBit(LogicalKey::kZ));
}

TEST(InputScript, FaultsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"5 Z\nfive Z\n", "s.txt:2: the frame count 'five'"},
      {"0 Z\n", "s.txt:1: the frame count '0'"},
      {"-3 Z\n", "s.txt:1: the frame count '-3'"},
      {"3\n", "s.txt:1: expected 'COUNT KEYS'"},
      {"\n\n3 Z+JUMP\n", "s.txt:3: unknown key 'JUMP'"},
      {"3 Z+\n", "s.txt:1: unknown key ''"},
      {"3 z\n", "s.txt:1: unknown key 'z'"},
      {"3 Z X\n", "s.txt:1: unexpected 'X'"},
      {"99999999999999999999 Z\n", "s.txt:1: the frame count"},
      {"3 Z\x01\n", "s.txt:1: unknown key 'Z\\x01'"},
      {"3 Z\x7f\n", "s.txt:1: unknown key 'Z\\x7f'"},
      {"3 \xEF\xBB\xBFZ\n", "s.txt:1: unknown key '\xEF\xBB\xBFZ'"},  // a mark only starts a file
      {"3 Ｚ\n", "s.txt:1: unknown key 'Ｚ'"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(InputScript::Parse(in, "s.txt", error)) << c.text;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
  }
}

TEST(FramePacer, DeadlinesDoNotDriftAndLagRestarts) {
  FramePacer pacer(60);
  pacer.Restart(0);
  std::int64_t deadline = 0;
  for (int frame = 1; frame <= 600; ++frame) deadline = pacer.NextDeadline(deadline);
  EXPECT_EQ(deadline, 10'000'000'000);  // exactly ten seconds after 600 frames

  // Three frames late: still catching up on the old base.
  EXPECT_EQ(pacer.NextDeadline(10'000'000'000 + 3 * 16'666'667), 10'016'666'666);
  // Far behind: start afresh from now instead of racing.
  EXPECT_EQ(pacer.NextDeadline(20'000'000'000), 20'000'000'000);
  EXPECT_EQ(pacer.NextDeadline(20'000'000'000), 20'016'666'666);
}

// Refreshes of a vsynced display at exact times; which of them show a new game frame.
std::vector<bool> NewFrameRefreshes(FramePacer& pacer, int milliHz, int refreshes,
                                    std::int64_t startNs = 0) {
  const std::int64_t refreshNs = FramePacer::kNanosPerSecond * 1000 / milliHz;
  std::vector<bool> shown;
  for (int k = 1; k <= refreshes; ++k) {
    shown.push_back(pacer.NextRefreshShowsNewFrame(startNs + k * refreshNs));
  }
  return shown;
}

TEST(FramePacer, VsyncShowsSixtyGameFramesASecondOnEveryDisplay) {
  struct Case {
    int milliHz;
    int newFrames;                // in ten seconds of refreshes
    int shortestGap, longestGap;  // refreshes from one new frame to the next
  };
  const Case cases[] = {
      {60'000, 600, 1, 1},  {59'940, 599, 1, 1},  {60'500, 605, 1, 1},  {75'000, 600, 1, 2},
      {120'000, 600, 2, 2}, {144'000, 600, 2, 3}, {165'000, 600, 2, 3}, {240'000, 600, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.milliHz);
    FramePacer pacer;
    pacer.UseDisplay(c.milliHz, 0);
    const auto shown = NewFrameRefreshes(pacer, c.milliHz, c.milliHz / 100);
    EXPECT_TRUE(shown.front());  // the first refresh after a start shows a new frame
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), c.newFrames);
    int gap = 0, shortest = 1 << 30, longest = 0;
    bool first = true;
    for (const bool isNew : shown) {
      ++gap;
      if (!isNew) continue;
      if (!first) {
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
      }
      first = false;
      gap = 0;
    }
    EXPECT_EQ(shortest, c.shortestGap);
    EXPECT_EQ(longest, c.longestGap);
  }
}

TEST(FramePacer, VsyncCatchesUpAFewFramesAfterAStallThenKeepsThePattern) {
  const int milliHz = 144'000;
  const std::int64_t refreshNs = FramePacer::kNanosPerSecond * 1000 / milliHz;
  // New frames on back-to-back refreshes after a present that returned late.
  auto catchUpAfterStall = [&](int stalledRefreshes) {
    FramePacer pacer;
    pacer.UseDisplay(milliHz, 0);
    NewFrameRefreshes(pacer, milliHz, 144);
    const std::int64_t late = (144 + 1 + stalledRefreshes) * refreshNs;
    int catchUp = pacer.NextRefreshShowsNewFrame(late) ? 1 : 0;
    const auto after = NewFrameRefreshes(pacer, milliHz, 144, late);
    for (const bool isNew : after) {
      if (!isNew) break;
      ++catchUp;
    }
    // Then the display repeats pictures between frames again.
    EXPECT_FALSE(after.back() && after[after.size() - 2]) << stalledRefreshes;
    EXPECT_EQ(std::count(after.end() - 72, after.end(), true), 30) << stalledRefreshes;
    return catchUp;
  };
  const int normal = catchUpAfterStall(0);
  const int short1 = catchUpAfterStall(5);   // two frames' time
  const int longer = catchUpAfterStall(50);  // long past the lag limit
  const int hours = catchUpAfterStall(1'000'000);
  EXPECT_EQ(normal, 1);
  EXPECT_GE(short1, 2);
  EXPECT_GT(longer, short1);
  EXPECT_EQ(hours, longer);  // a long stall is forgotten, not raced through
  EXPECT_LE(hours, 2 * FramePacer::kMaxLagFrames);
}

TEST(FramePacer, DisplaysNearSixtyHertzSetThePaceOthersDoNot) {
  struct Case {
    int milliHz;
    bool locked;
  };
  for (const Case c : {Case{60'000, true}, Case{59'940, true}, Case{61'000, true},
                       Case{75'000, false}, Case{144'000, false}}) {
    FramePacer pacer;
    pacer.UseDisplay(c.milliHz, 0);
    EXPECT_EQ(pacer.LockedToDisplay(), c.locked) << c.milliHz;
  }
}

TEST(FramePacer, PresentsThatDoNotWaitAreWaitedOutAndNoticed) {
  constexpr std::int64_t kRefreshNs = 16'666'666;
  FramePacer pacer;
  pacer.UseDisplay(60'000, 0);
  std::int64_t now = 0;
  // A present that returns after 1 ms instead of at the refresh: the kit
  // sleeps out the rest, so the game keeps its pace while this is found out.
  auto earlyPresent = [&] {
    pacer.NextRefreshShowsNewFrame(now += 1'000'000);
    EXPECT_EQ(pacer.EarlyByNs(), kRefreshNs - 1'000'000);
    now += pacer.EarlyByNs();
  };
  for (int i = 0; i < FramePacer::kEarlyPresentsForNoVsync - 1; ++i) earlyPresent();
  EXPECT_FALSE(pacer.VsyncIsNotWaiting());
  pacer.NextRefreshShowsNewFrame(now += kRefreshNs);  // one real wait resets the count
  EXPECT_EQ(pacer.EarlyByNs(), 0);
  for (int i = 0; i < FramePacer::kEarlyPresentsForNoVsync - 1; ++i) earlyPresent();
  EXPECT_FALSE(pacer.VsyncIsNotWaiting());
  earlyPresent();
  EXPECT_TRUE(pacer.VsyncIsNotWaiting());
  // A present that comes a little late, after a slow frame, did wait.
  pacer.NextRefreshShowsNewFrame(now += 2 * kRefreshNs);
  EXPECT_EQ(pacer.EarlyByNs(), 0);
}

TEST(FrameStats, CountsLateFramesAndTakesPercentiles) {
  FrameStats stats;
  for (int i = 1; i <= 200; ++i) {
    // 197 frames on time, three late ones; CPU time 1..200 ms / 10.
    const std::int64_t frame = i <= 197 ? 16'666'667 : 40'000'000 + i;
    stats.Add(frame, i * 100'000);
  }
  const FrameStats::Summary s = stats.Summarise();
  EXPECT_EQ(s.frames, 200u);
  EXPECT_EQ(s.late, 3u);
  EXPECT_NEAR(s.frameP50Ms, 16.667, 0.001);
  EXPECT_NEAR(s.frameP99Ms, 40.0, 0.001);
  EXPECT_NEAR(s.frameWorstMs, 40.0002, 0.0001);
  EXPECT_NEAR(s.cpuP50Ms, 10.0, 1e-9);
  EXPECT_NEAR(s.cpuP99Ms, 19.8, 1e-9);
  EXPECT_NEAR(s.cpuWorstMs, 20.0, 1e-9);
  const std::string line = FrameStats::Describe(s);
  EXPECT_NE(line.find("frames shown 200, late 3 (1.50 %)"), std::string::npos) << line;
  EXPECT_EQ(FrameStats{}.Summarise().frames, 0u);
}

TEST(MediaPath, BackslashNamesBecomeHostPathsBelowTheRoot) {
  EXPECT_EQ(HostMediaPath("/games/shoot", "media\\Images\\Font\\cnt_0.png"),
            "/games/shoot/media/Images/Font/cnt_0.png");
  EXPECT_EQ(HostMediaPath("/games/shoot/", "media\\Sounds\\BGM\\op_0.mp3"),
            "/games/shoot/media/Sounds/BGM/op_0.mp3");
  EXPECT_EQ(HostMediaPath("", "media\\a.png"), "./media/a.png");
}

TEST(KitPresent, CloseSeenWhilePresentingIsKeptForThePump) {
  RecordingKit kit;
  EXPECT_EQ(KitPumpMessages(), 0);
  kit.closeRequested = true;
  KitPresent();  // a story's own loop presents and sees the close
  kit.closeRequested = false;
  KitPresent();
  EXPECT_EQ(KitPumpMessages(), -1);
  EXPECT_EQ(KitPumpMessages(), -1);
}

TEST(KitClock, MillisecondsFollowPresentedFrames) {
  RecordingKit kit;
  EXPECT_EQ(KitNowMs(), 0u);
  for (int i = 0; i < 3; ++i) KitPresent();
  EXPECT_EQ(KitNowMs(), 50u);
  for (int i = 0; i < 57; ++i) KitPresent();
  EXPECT_EQ(KitNowMs(), 1000u);
}

TEST(KitDraw, NegativeRadiusDrawsNothingAndBrightnessClamps) {
  RecordingKit kit;
  KitDrawCircle(10, 10, -1, KitRgb(255, 0, 0), 1);
  KitDrawCircle(10, 10, 0, KitRgb(255, 0, 0), 1);
  EXPECT_EQ(kit.Calls("DrawCircle").size(), 1u);
  KitSetBright(300, -4, 100);
  const auto bright = kit.Calls("SetBright");
  ASSERT_EQ(bright.size(), 1u);
  EXPECT_EQ(bright[0].args, (std::vector<double>{255, 0, 100}));
  KitStopSound(-1);
  KitPlaySound(-1, kPlayOnce);
  EXPECT_TRUE(kit.Calls("StopSound").empty());
  EXPECT_TRUE(kit.Calls("PlaySound").empty());
}

TEST(MediaPath, FindsTheGamesMediaFolderAndNoOther) {
  namespace fs = std::filesystem;
  const std::string base = ScratchDir("media-root");
  fs::create_directories(base + "/game/bin");
  fs::create_directories(base + "/game/share/chroma-canon/media/Images");
  fs::create_directories(base + "/game/share/chroma-canon/media/Sounds");
  fs::create_directories(base + "/game/bin/media");  // some other "media", not the game's
  const std::string bin = base + "/game/bin/";
  const std::string share = (fs::path(bin) / ".." / "share" / "chroma-canon").lexically_normal();
  EXPECT_EQ(FindMediaRoot("", bin, {share}), share);
  EXPECT_EQ(FindMediaRoot("/given", bin, {share}), "/given");
}

// An installation finds its media from its own folder wherever it was put
// (unpacked into a scratch folder, a /usr/local build, Debian's games layout,
// a packager's own data folder), before the folder it was configured for.
TEST(MediaPath, InstalledLayoutsFindTheirMediaRelativeToTheCommand) {
  namespace fs = std::filesystem;
  struct Layout {
    const char* name;
    const char* binDir;
    const char* dataDir;
    const char* fromBinDir;  // as the build was configured
  };
  const Layout layouts[] = {
      {"debian-games", "usr/games", "usr/share/games/chroma-canon", "../share/games/chroma-canon"},
      {"usr-local", "usr/local/bin", "usr/local/share/chroma-canon", "../share/chroma-canon"},
      {"configured-for-games-run-from-bin", "opt/bin", "opt/share/chroma-canon",
       "../share/games/chroma-canon"},
      {"packagers-own", "opt/cc/bin", "opt/cc/data", "../data"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const fs::path root = ScratchDir(std::string("layout-") + layout.name);
    const fs::path data = root / layout.dataDir;
    fs::create_directories(root / layout.binDir);
    fs::create_directories(data / "media" / "Images");
    fs::create_directories(data / "media" / "Sounds");
    const std::string exeDir = (root / layout.binDir).string();
    const auto installed =
        InstalledDataFolders(exeDir, layout.fromBinDir, "/nonexistent/share/chroma-canon");
    ASSERT_FALSE(installed.empty());
    EXPECT_EQ(installed.back(), "/nonexistent/share/chroma-canon");
    EXPECT_EQ(FindMediaRoot("", exeDir, installed), data.lexically_normal().string());
  }
  // The configured folder comes first, each folder once, and nothing without a command folder.
  const auto order = InstalledDataFolders("/x/games", "../share/games/chroma-canon", "/y");
  EXPECT_EQ(order, (std::vector<std::string>{"/x/share/games/chroma-canon", "/x/share/chroma-canon",
                                             "/y"}));
  EXPECT_EQ(InstalledDataFolders("", "../share/games/chroma-canon", "/y"),
            std::vector<std::string>{"/y"});
}

TEST(InputScript, LinesAreBoundedAndMessagesQuoteABoundedVisiblePart) {
  const std::size_t limit = InputScript::kMaxLineBytes;
  std::string error;
  // The longest line allowed still reads, its comment included.
  const std::string longest = "7 Z #" + std::string(limit - 5, 'c');
  std::istringstream fits(longest + "\n");
  const auto script = InputScript::Parse(fits, "s.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->FrameCount(), 7u);

  std::istringstream over("1 -\n" + longest + "c\n");
  EXPECT_FALSE(InputScript::Parse(over, "s.txt", error));
  EXPECT_EQ(error.rfind("s.txt:2: the line is longer than 4096 bytes; it starts with '7 Z #ccc", 0),
            0u)
      << error;
  EXPECT_LT(error.size(), 200u);
  EXPECT_EQ(error.find("in all"), std::string::npos) << "the line's length is not known: " << error;

  std::istringstream nul(std::string("3 Z\0\0\n", 7));
  EXPECT_FALSE(InputScript::Parse(nul, "s.txt", error));
  EXPECT_EQ(error,
            "s.txt:1: unknown key 'Z\\x00\\x00' (keys: UP DOWN LEFT RIGHT Z X C A S D Q W "
            "ESC SPACE SHIFT, or - for none)");
}

TEST(InputScript, AByteOrderMarkStartingTheFileIsSkipped) {
  std::string error;
  std::istringstream marked(
      "\xEF\xBB\xBF"
      "4 RIGHT\n2 -\n");
  const auto script = InputScript::Parse(marked, "s.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->FrameCount(), 6u);
  EXPECT_EQ(script->KeysAt(0), KeyBit(LogicalKey::kRight));
}

TEST(QuoteForMessage, ShowsControlBytesAndCutsLongTextOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"JUMP", "'JUMP'"},
      {std::string("A\0B", 3), "'A\\x00B'"},
      {"\x1b[2J\t", "'\\x1b[2J\\x09'"},
      {std::string(41, 'K'), "'" + std::string(40, 'K') + "' (41 bytes in all)"},
      // 39 bytes and then a three-byte character: cut before it, not inside.
      {std::string(39, 'a') + "あい", "'" + std::string(39, 'a') + "' (45 bytes in all)"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteForMessage(c.text), c.quoted);
}
