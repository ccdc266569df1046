// The run's course that the window, the headless runner and the browser
// share: which keys each frame takes, what the recording receives, which
// presents are kept as pictures, when the run ends and what a backend without
// a picture must still draw.
#include "platform/run/frame_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/input_script.h"
#include "platform/key_map.h"

namespace {

InputScript ScriptOf(const std::string& text) {
  std::istringstream in(text);
  std::string error;
  auto script = InputScript::Parse(in, "test", error);
  EXPECT_TRUE(script) << error;
  return script ? *script : InputScript{};
}

constexpr std::uint32_t kZ = KeyBit(LogicalKey::kZ);
constexpr std::uint32_t kUp = KeyBit(LogicalKey::kUp);
constexpr std::uint32_t kLive = KeyBit(LogicalKey::kX);  // what the player holds

}  // namespace

TEST(FrameRun, EachFrameTakesTheScriptsKeysOrThePlayersAndTheRecordingGetsThemAll) {
  struct Case {
    const char* name;
    bool scripted;
    std::vector<std::uint32_t> expected;  // keys of frames 0..4
  };
  const Case cases[] = {
      {"scripted", true, {kZ, kZ, 0, kUp | kZ, 0}},
      {"the player's", false, {kLive, kLive, kLive, kLive, kLive}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunPlan plan;
    if (c.scripted) plan.replay = ScriptOf("2 Z\n1 -\n1 UP+Z\n");
    std::vector<std::uint32_t> recorded;
    plan.record = [&recorded](std::uint32_t keys) { recorded.push_back(keys); };
    FrameRun run(std::move(plan));
    int liveReads = 0;
    auto player = [&liveReads] {
      ++liveReads;
      return kLive;
    };
    std::vector<std::uint32_t> taken{run.BeginFrame(player)};
    for (int frame = 1; frame < 5; ++frame) {
      run.CountPresent();
      taken.push_back(run.BeginFrame(player));
    }
    EXPECT_EQ(taken, c.expected);
    EXPECT_EQ(recorded, c.expected);
    // A script replays alone: the player's keys are not even read.
    EXPECT_EQ(liveReads, c.scripted ? 0 : 5);
  }
}

TEST(FrameRun, PresentsAreCountedAgainstTheScreenshotsAndTheFrameLimit) {
  RunPlan plan;
  plan.frameLimit = 4;
  plan.screenshots = {{2, "two.png"}, {4, "four.png"}};
  FrameRun run(std::move(plan));
  std::vector<std::string> kept;
  std::vector<bool> ended;
  for (int present = 1; present <= 5; ++present) {
    const std::string* shot = run.CountPresent();
    kept.push_back(shot ? *shot : "-");
    ended.push_back(run.LimitReached());
  }
  EXPECT_EQ(run.Presents(), 5u);
  EXPECT_EQ(kept, (std::vector<std::string>{"-", "two.png", "-", "four.png", "-"}));
  EXPECT_EQ(ended, (std::vector<bool>{false, false, false, true, true}));

  FrameRun endless{RunPlan{}};
  for (int present = 0; present < 1000; ++present) endless.CountPresent();
  EXPECT_FALSE(endless.LimitReached());
}

TEST(FrameRun, AWindowlessBackendDrawsTheLoadingPictureAndTheKeptFramesOnly) {
  auto none = [] { return 0u; };
  // Without screenshots nothing needs drawing, the loading picture neither.
  FrameRun plain{RunPlan{}};
  plain.BeginFrame(none);
  EXPECT_FALSE(plain.PictureWanted());

  RunPlan plan;
  plan.screenshots = {{3, "three.png"}};
  FrameRun run(std::move(plan));
  std::vector<bool> wanted;  // while frames 1..4 are drawn, after their clear
  run.BeginFrame(none);
  EXPECT_TRUE(run.PictureWanted());  // the loading picture, drawn before any clear
  for (int frame = 1; frame <= 4; ++frame) {
    run.NoteClear();
    wanted.push_back(run.PictureWanted());
    run.CountPresent();
    run.BeginFrame(none);
  }
  EXPECT_EQ(wanted, (std::vector<bool>{false, false, true, false}));
}
