// The title screen: its drawing and animation frame by frame (its paths
// through the whole program are in title_paths_test.cpp).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "platform/key_map.h"
#include "support/recording_kit.h"
#include "support/sound_table.h"

namespace {

// The two ranges must not overlap: tests tell font draws from title draws by the handle alone, so
// 200 to 299 is left for the font.
constexpr int kFontBase = 200;   // FontImages[i] is handle 200 + i
constexpr int kTitleBase = 300;  // TitleImages[i] is handle 300 + i

// Drives TitleFrame directly, without the main loop, and reads the result from the recorded draw
// calls and from the game's own fields. Every test gets a new fixture, so no recorded call or
// title state carries over.
class TitleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    FillSoundSlots();
    for (std::size_t i = 0; i < game.FontImages.size(); ++i) {
      game.FontImages[i] = kFontBase + static_cast<int>(i);
    }
    for (std::size_t i = 0; i < game.TitleImages.size(); ++i) {
      game.TitleImages[i] = kTitleBase + static_cast<int>(i);
    }
    // Tests call TitleFrame without a scene change, so the title's starting state has to be set
    // here.
    game.ResetTitle();
  }

  // The draws of `op` whose image argument is `image`.
  std::vector<KitCall> DrawsOf(const std::string& op, int image) const {
    // The index follows the argument order of the Kit call: x, y, image for DrawImage and x1, y1,
    // x2, y2, image for DrawStretched. Another operation would need its own index.
    const std::size_t imageArg = op == "DrawImage" ? 2 : 4;
    std::vector<KitCall> found;
    for (const KitCall& call : kit.Calls(op)) {
      if (static_cast<int>(call.args[imageArg]) == image) found.push_back(call);
    }
    return found;
  }

  // Declared before the game so that the backend is installed before the game is constructed and
  // outlives it.
  RecordingKit kit;
  ShootGame game;
};

// The fraction is cut off, not rounded: 99.99 shows 099 and 42.9 shows 042.
TEST_F(TitleScreen, BestColorPercentShowsThreeDigitsWithLeadingZeros) {
  struct Case {
    float percent;
    std::array<int, 3> digits;
  };
  const Case cases[] = {
      {100.0f, {1, 0, 0}}, {7.5f, {0, 0, 7}},   {0.0f, {0, 0, 0}},
      {42.9f, {0, 4, 2}},  {99.99f, {0, 9, 9}}, {80.0f, {0, 8, 0}},
  };
  for (const Case& c : cases) {
    kit.ClearCalls();
    ColorPercent = c.percent;
    game.TitleFrame();
    std::vector<std::vector<double>> topRight;
    for (const KitCall& call : kit.Calls("DrawImage")) {
      // Picks the row at the top right by position, because the logo is drawn with DrawImage too,
      // at x 254.
      if (call.args[1] == 10 && call.args[0] >= 680) topRight.push_back(call.args);
    }
    const std::vector<std::vector<double>> expected = {
        {680, 10, kFontBase + font_image::kColorCaption, 1},
        {808, 10, double(kFontBase + c.digits[0]), 1},
        {858, 10, double(kFontBase + c.digits[1]), 1},
        {908, 10, double(kFontBase + c.digits[2]), 1},
        {958, 10, kFontBase + font_image::kPercentSign, 1},
    };
    EXPECT_EQ(topRight, expected) << "percent " << c.percent;
  }
}

// Digits are 30 wide but only 25 apart, so neighbours overlap by 5. Comparing the whole list also
// fixes the draw order, with the caption last although it stands leftmost.
TEST_F(TitleScreen, HiScoreShowsFourOverlappingDigitsThenItsCaption) {
  struct Case {
    int score;
    std::array<int, 4> digits;
  };
  const Case cases[] = {
      {42, {0, 0, 4, 2}}, {9999, {9, 9, 9, 9}}, {1000, {1, 0, 0, 0}},
      {0, {0, 0, 0, 0}},  {305, {0, 3, 0, 5}},
  };
  for (const Case& c : cases) {
    kit.ClearCalls();
    Score = c.score;
    game.TitleFrame();
    std::vector<std::vector<double>> fontDraws;
    for (const KitCall& call : kit.Calls("DrawStretched")) {
      // Menu entries and the portrait are stretched as well; their handles start at kTitleBase and
      // are left out.
      if (call.args[4] >= kFontBase && call.args[4] < kTitleBase) fontDraws.push_back(call.args);
    }
    const std::vector<std::vector<double>> expected = {
        {170, 20, 200, 50, double(kFontBase + c.digits[0]), 1},
        {195, 20, 225, 50, double(kFontBase + c.digits[1]), 1},
        {220, 20, 250, 50, double(kFontBase + c.digits[2]), 1},
        {245, 20, 275, 50, double(kFontBase + c.digits[3]), 1},
        {10, 10, 160, 50, kFontBase + font_image::kHiScoreCaption, 1},
    };
    EXPECT_EQ(fontDraws, expected) << "score " << c.score;
  }
}

// The two limits differ at exactly 80: the bright tune already plays there, while the overlay is
// still missing and shows at 80.5.
TEST_F(TitleScreen, BestPercentPicksTheTuneAndTheBrightOverlay) {
  struct Case {
    float percent;
    int tuneSlot;
    bool overlay;
  };
  const Case cases[] = {
      {0.0f, sound_slot::kTitleTuneNormal, false},  {79.9f, sound_slot::kTitleTuneNormal, false},
      {80.0f, sound_slot::kTitleTuneBright, false}, {80.5f, sound_slot::kTitleTuneBright, true},
      {100.0f, sound_slot::kTitleTuneBright, true},
  };
  for (const Case& c : cases) {
    kit.ClearCalls();
    // Forgets the tune of the case before, so that this frame has to choose it again; otherwise
    // 79.9 would pass on what 0.0 left behind.
    CurrentBgm = -1;
    ColorPercent = c.percent;
    game.TitleFrame();
    EXPECT_EQ(CurrentBgm, HandleOfSlot(c.tuneSlot)) << "percent " << c.percent;
    EXPECT_EQ(DrawsOf("DrawImage", kTitleBase + title_image::kBrightOverlay).size(),
              c.overlay ? 1u : 0u)
        << "percent " << c.percent;
  }
}

// The cases fit a blink of four frames from each multiple of 100 and of 250: 103 blinks and 104
// does not, and 250 to 253 blink although 250 is no multiple of 100.
TEST_F(TitleScreen, PortraitBlinksBriefly) {
  struct Case {
    unsigned stageFrame;
    bool blink;
  };
  const Case cases[] = {
      {0, true},   {3, true},    {4, false},  {99, false},  {100, true},
      {103, true}, {104, false}, {250, true}, {253, true},  {254, false},
      {501, true}, {750, true},  {752, true}, {755, false}, {1003, true},
  };
  // Full size, so the portrait fills 300 by 300 pixels from (30, 350).
  game.PortraitSize = 300;
  for (const Case& c : cases) {
    kit.ClearCalls();
    StageFrame = c.stageFrame;
    game.TitleFrame();
    const int shown = kTitleBase + (c.blink ? title_image::kPortraitBlink : title_image::kPortrait);
    const int hidden =
        kTitleBase + (c.blink ? title_image::kPortrait : title_image::kPortraitBlink);
    const auto draws = DrawsOf("DrawStretched", shown);
    ASSERT_EQ(draws.size(), 1u) << "stage frame " << c.stageFrame;
    EXPECT_EQ(draws[0].args, (std::vector<double>{30, 350, 330, 650, double(shown), 1}));
    EXPECT_TRUE(DrawsOf("DrawStretched", hidden).empty()) << "stage frame " << c.stageFrame;
  }
}

TEST_F(TitleScreen, ChosenEntryGrowsAndMovingTheCursorRestartsIt) {
  const int start = kTitleBase + title_image::kStartEntry;
  const int end = kTitleBase + title_image::kEndEntry;
  using Rect = std::vector<double>;
  // Gives an empty rectangle unless the image was drawn exactly once, so a missing or doubled draw
  // fails the comparison.
  auto entry = [&](int image) {
    const auto draws = DrawsOf("DrawStretched", image);
    return draws.size() == 1 ? draws[0].args : Rect{};
  };

  game.TitleFrame();  // grows by 2 before drawing
  EXPECT_EQ(entry(start), (Rect{392, 798, 874, 1018, double(start), 1}));
  EXPECT_EQ(entry(end), (Rect{394, 990, 872, 1216, double(end), 1}));

  kit.ClearCalls();
  // Stays held through the loop below, which is what shows that one press moves the cursor once.
  kit.heldKeys = KeyBit(LogicalKey::kDown);
  game.TitleFrame();  // the move resets the growth after it was added
  EXPECT_EQ(game.MenuChoice, 1);
  EXPECT_EQ(entry(start), (Rect{394, 800, 872, 1016, double(start), 1}));
  EXPECT_EQ(entry(end), (Rect{394, 990, 872, 1216, double(end), 1}));

  std::size_t soundsWhileHeld = 0;
  for (int frame = 0; frame < 20; ++frame) {
    kit.ClearCalls();
    game.TitleFrame();
    // Counts every sound, so a title tune started again would fail this as well.
    soundsWhileHeld += kit.Calls("PlaySound").size();
  }
  // At 2 a frame the limit is reached after 15 of the 20 frames. Each edge then lies 30 outside
  // the resting rectangle: left 394 - 30 = 364, right 872 + 30 = 902.
  EXPECT_EQ(game.MenuGrow, 30);  // stops at 30
  EXPECT_EQ(entry(end), (Rect{364, 960, 902, 1246, double(end), 1}));
  EXPECT_EQ(soundsWhileHeld, 0u) << "a held key moves the cursor only once";
}

// Each milestone keeps the first frame that reaches it, and 0 means it never came. The run of 200
// frames has to outlast the slowest one, the portrait at 173. title_paths_test.cpp relies on the
// same frames 113 and 114, so a change of timing touches both.
TEST_F(TitleScreen, LogoBouncesTenTimesThenMenuAndPortraitSlideIn) {
  int tenthBounce = 0, menuReady = 0, menuInPlace = 0, portraitFull = 0;
  std::vector<double> firstLogo, restingLogo;
  for (int frame = 1; frame <= 200; ++frame) {
    kit.ClearCalls();
    game.TitleFrame();
    const auto logo = DrawsOf("DrawImage", kTitleBase + title_image::kLogo);
    ASSERT_EQ(logo.size(), 1u);
    if (frame == 1) firstLogo = logo[0].args;
    if (frame == 200) restingLogo = logo[0].args;
    if (!tenthBounce && game.TitlePhase == 10) tenthBounce = frame;
    if (!menuReady && game.TitlePhase == 20) menuReady = frame;
    if (!menuInPlace && game.MenuOffset == 0) menuInPlace = frame;
    if (!portraitFull && game.PortraitSize == 300) portraitFull = frame;
    // The logo is drawn at 50 minus this offset, from -250 at offset 300 to 50 at rest, so a
    // negative value would put it below its resting place.
    ASSERT_GE(game.LogoOffset, 0) << "frame " << frame;
  }
  EXPECT_EQ(tenthBounce, 113);
  EXPECT_EQ(menuReady, 114);
  EXPECT_EQ(menuInPlace, 163);
  EXPECT_EQ(portraitFull, 173);
  EXPECT_EQ(firstLogo, (std::vector<double>{254, -250, kTitleBase + title_image::kLogo, 1}));
  EXPECT_EQ(restingLogo, (std::vector<double>{254, 50, kTitleBase + title_image::kLogo, 1}));
}

TEST_F(TitleScreen, EnteringTheTitleTurnsEndlessLivesOffAndRestartsTheLogo) {
  // The values set here all differ from those expected after the change, so a field that
  // ChangeScene leaves alone fails its check. No frame runs in between, which would already move
  // the logo.
  game.PlayMode = 1;
  game.TitlePhase = 20;
  game.LogoOffset = 0;
  game.MenuOffset = 0;
  game.PortraitSize = 300;
  game.MenuChoice = 1;
  game.ModeCooldown = -40;
  game.Scene = scene::kEnding;
  game.ChangeScene(scene::kTitle);
  EXPECT_EQ(game.PlayMode, 0);
  EXPECT_EQ(game.TitlePhase, 0);
  EXPECT_EQ(game.LogoOffset, 300);
  EXPECT_EQ(game.LogoVelocity, -1);
  EXPECT_EQ(game.MenuOffset, 500);
  EXPECT_EQ(game.PortraitSize, 0);
  EXPECT_EQ(game.MenuChoice, 0);
  EXPECT_EQ(game.MenuGrow, 0);
  EXPECT_EQ(game.ModeCooldown, 0);
}

}  // namespace
