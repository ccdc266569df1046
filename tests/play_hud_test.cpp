// The scrolling strips and the display's digits, gauge and lives.
#include <gtest/gtest.h>

#include "play/hud.h"
#include "play_test_game.h"

namespace {

// FontImages are 400 + index, HudImages 500 + index in the test game.
constexpr double kDigit0 = 400 + font_image::kDigitZero;
constexpr double kFirstStrip = 500 + hud_image::kFirstStrip;
constexpr double kGaugeFill = 500 + hud_image::kGaugeFill;
constexpr double kGaugeFrame = 500 + hud_image::kGaugeFrame;
constexpr double kLivesCaption = 400 + font_image::kLivesCaption;

// Keeps the four corner coordinates and the image handle, so comparisons ignore the arguments
// after them. The call must have at least five arguments, as the DrawStretched calls passed here
// do.
std::vector<double> Box(const KitCall& call) {
  return std::vector<double>(call.args.begin(), call.args.begin() + 5);
}

}  // namespace

TEST(PlayHud, TheStripFollowsTheColorPercentage) {
  struct Case {
    float percent;
    int strip;
  };
  // The first three strips cover 20 points each, but the fourth runs from 60 to just under 100:
  // the last strip needs the full 100.
  const Case cases[] = {{0, 0},     {19.9f, 0}, {20, 1},    {39.9f, 1}, {40, 2},
                        {59.9f, 2}, {60, 3},    {99.9f, 3}, {100, 4}};
  for (const Case& c : cases) {
    PlayTestGame t;
    // Set after the game is built, because the PlayTestGame constructor resets the globals.
    ColorPercent = c.percent;
    t.kit.ClearCalls();
    DrawBackground(*t.game);
    const auto images = t.kit.Calls("DrawImage");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].args[2], kFirstStrip + c.strip) << c.percent;
  }
}

TEST(PlayHud, StripsScrollFiveAFrameAndWrapAfterTheirWidth) {
  PlayTestGame t;
  // 204 steps of 5 give -1020, the last position before the 1024 pixel wrap.
  for (int frame = 0; frame < 204; ++frame) ScrollBackground(*t.game);
  EXPECT_EQ(t.game->ScrollX, -1020);
  t.kit.ClearCalls();
  DrawBackground(*t.game);
  EXPECT_EQ(t.game->ScrollX, -1020) << "drawing does not scroll";
  // Scrolling here does not disturb the checks below, which read the calls already recorded at
  // -1020.
  ScrollBackground(*t.game);
  // Floor, then the ceiling upside down (lower corner first), then the next copy.
  const auto images = t.kit.Calls("DrawImage");
  const auto stretched = t.kit.Calls("DrawStretched");
  ASSERT_EQ(images.size(), 2u);
  ASSERT_EQ(stretched.size(), 2u);
  EXPECT_EQ(images[0].args, (std::vector<double>{-1020, 654, kFirstStrip, 1}));
  EXPECT_EQ(images[1].args, (std::vector<double>{4, 654, kFirstStrip, 1}));
  EXPECT_EQ(Box(stretched[0]), (std::vector<double>{-1020, 164, 4, 100, kFirstStrip}));
  EXPECT_EQ(Box(stretched[1]), (std::vector<double>{4, 164, 1028, 100, kFirstStrip}));
  EXPECT_EQ(t.game->ScrollX, -1) << "-1025 wraps to -1";
}

TEST(PlayHud, ShowsFourScoreDigitsAndThreePercentDigits) {
  struct Case {
    int score;
    float percent;
    std::vector<int> scoreDigits;
    std::vector<int> percentDigits;
  };
  // Both numbers keep their leading zeros, and the percentage is cut, not rounded: 37.5 shows 037
  // and 9.99 shows 009.
  const Case cases[] = {
      {7, 37.5f, {0, 0, 0, 7}, {0, 3, 7}},
      {9999, 100, {9, 9, 9, 9}, {1, 0, 0}},
      {1050, 9.99f, {1, 0, 5, 0}, {0, 0, 9}},
      {0, 0, {0, 0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    Score = c.score;
    ColorPercent = c.percent;
    t.kit.ClearCalls();
    DrawHud(*t.game);
    std::vector<int> scoreDigits;
    std::vector<int> percentDigits;
    for (const KitCall& call : t.kit.Calls("DrawStretched")) {
      const double image = call.args[4];
      // The gauge and captions are stretched images too, so anything outside the ten digit handles
      // is skipped.
      if (image < kDigit0 || image > kDigit0 + 9) continue;
      const int digit = static_cast<int>(image - kDigit0);
      // The top edge tells the rows apart: 60 is the score and 10 the percentage. The lives digit
      // sits at 50 and falls into neither.
      if (call.args[1] == 60) {
        // The count of digits found so far gives the expected place, 300, 325, 350 and so on,
        // which also checks that they are drawn from left to right.
        EXPECT_EQ(call.args[0], 300 + 25 * static_cast<double>(scoreDigits.size()));
        EXPECT_EQ(call.args[3], 90);
        scoreDigits.push_back(digit);
      } else if (call.args[1] == 10) {
        EXPECT_EQ(call.args[0], 300 + 25 * static_cast<double>(percentDigits.size()));
        percentDigits.push_back(digit);
      }
    }
    EXPECT_EQ(scoreDigits, c.scoreDigits) << c.score;
    EXPECT_EQ(percentDigits, c.percentDigits) << c.percent;
  }
}

TEST(PlayHud, GaugeFillIsThreePointThreePixelsAPoint) {
  struct Case {
    int gauge;
    double right;
  };
  // The right edge is 605 + 3.3 * gauge with the fraction dropped: one point gives 608.3, drawn as
  // 608, and 100 points give 935.
  for (const Case& c : {Case{0, 605}, Case{1, 608}, Case{10, 638}, Case{50, 770}, Case{100, 935}}) {
    PlayTestGame t;
    CpGauge = c.gauge;
    t.kit.ClearCalls();
    DrawHud(*t.game);
    const auto boxes = t.kit.Calls("FillBox");
    ASSERT_EQ(boxes.size(), 1u);
    // The black box spans the whole gauge whatever its value, so the unfilled part shows black.
    EXPECT_EQ(boxes[0].args, (std::vector<double>{605, 40, 935, 85, 0, 0, 0, 1}));
    const auto stretched = t.kit.Calls("DrawStretched");
    ASSERT_GE(stretched.size(), 2u);
    // The fill must come before the frame, and an empty gauge still issues it with zero width,
    // from 605 to 605.
    EXPECT_EQ(Box(stretched[0]), (std::vector<double>{605, 40, c.right, 85, kGaugeFill}))
        << c.gauge;
    EXPECT_EQ(Box(stretched[1]), (std::vector<double>{480, 5, 1012, 95, kGaugeFrame}));
  }
}

TEST(PlayHud, LivesShowADigitAnEndlessSignOrNothingAfterTheGameIsLost) {
  struct Case {
    int playMode;
    int gameOver;
    bool icon;
    double livesDigit;  // -1: none
    bool endlessSign;
  };
  // A lost game hides the icon and the count in both play modes; otherwise mode 1 swaps the digit
  // for the endless sign.
  const Case cases[] = {
      {0, 0, true, kDigit0 + 2, false},
      {1, 0, true, -1, true},
      {0, 1, false, -1, false},
      {1, 1, false, -1, false},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    t.game->PlayMode = c.playMode;
    t.game->GameOverFlag = c.gameOver;
    t.game->LivesShown = 2;
    t.kit.ClearCalls();
    DrawHud(*t.game);
    bool icon = false;
    double livesDigit = -1;
    for (const KitCall& call : t.kit.Calls("DrawStretched")) {
      if (Box(call) == std::vector<double>{20, 20, 80, 80, kLivesCaption}) icon = true;
      // Found by its corner alone, whatever the image, so a wrong picture in that place fails the
      // comparison too.
      if (call.args[0] == 80 && call.args[1] == 50) livesDigit = call.args[4];
    }
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(livesDigit, c.livesDigit);
    const auto rotated = t.kit.Calls("DrawRotated");
    ASSERT_EQ(rotated.size(), c.endlessSign ? 1u : 0u);
    if (c.endlessSign) {
      // The endless sign is the image of digit 8, drawn rotated.
      EXPECT_EQ(rotated[0].args,
                (std::vector<double>{75, 95, 0, 0, 0.75, 80.0, kDigit0 + 8, 1, 0}));
    }
  }
}
