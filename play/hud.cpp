#include "play/hud.h"

#include <algorithm>

#include "app/globals.h"
#include "app/screen_size.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "play/digits.h"

namespace {

// The endless sign's angle is 80 radians, not degrees: 263.7 degrees past whole
// turns, nearly three quarters of a turn, which lays the 8 on its side with a
// slight tilt of about 6 degrees.
constexpr double kEndlessSignRadians = 80.0;

// The scenery brightens as the colour percentage grows.
int StripOfColorPercent(float p) {
  if (p < 20.0f) return 0;
  if (p < 40.0f) return 1;
  if (p < 60.0f) return 2;
  if (p < 100.0f) return 3;
  return 4;
}

void DrawDigit(const ShootGame& game, int digit, int x1, int y1, int x2, int y2) {
  KitDrawStretched(x1, y1, x2, y2, game.FontImages[static_cast<std::size_t>(digit)], 1);
}

void DrawGauge(const ShootGame& game) {
  KitFillBox(605, 40, 935, 85, KitRgb(0, 0, 0), 1);
  const float f = static_cast<float>(CpGauge * 3.3);  // 3.3 pixels a gauge point
  const int w = static_cast<int>(f + 605.0);
  KitDrawStretched(605, 40, w, 85, game.HudImages[hud_image::kGaugeFill], 1);
  KitDrawStretched(480, 5, 1012, 95, game.HudImages[hud_image::kGaugeFrame], 1);
}

void DrawScore(const ShootGame& game) {
  const std::array<int, 4> digits = ScoreDigits(Score);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int x = 300 + 25 * static_cast<int>(i);  // 30-pixel boxes on a 25-pixel pitch
    DrawDigit(game, digits[i], x, 60, x + 30, 90);
  }
  KitDrawStretched(150, 55, 300, 95, game.FontImages[font_image::kScoreCaption], 1);
}

void DrawColorPercent(const ShootGame& game) {
  const std::array<int, 3> digits = ColorPercentDigits(ColorPercent);
  // Hundreds and tens capped at 9, as the display always drew them.
  DrawDigit(game, std::min(digits[0], 9), 300, 10, 330, 40);
  DrawDigit(game, std::min(digits[1], 9), 325, 10, 355, 40);
  DrawDigit(game, digits[2], 350, 10, 380, 40);
  KitDrawStretched(375, 10, 405, 40, game.FontImages[font_image::kPercentSign], 1);
  KitDrawStretched(195, 5, 275, 45, game.FontImages[font_image::kColorCaption], 1);
}

void DrawLives(const ShootGame& game) {
  KitDrawStretched(20, 20, 80, 80, game.FontImages[font_image::kLivesCaption], 1);
  if (game.PlayMode == play_mode::kNormal) {
    // Normal play never has more than two lives; keep the index a digit.
    DrawDigit(game, std::clamp(game.LivesShown, 0, 9), 80, 50, 110, 80);
  }
  if (game.PlayMode == play_mode::kEndless) {
    // The endless sign: an 8 turned on its side.
    KitDrawRotated(75, 95, 0, 0, 0.75, kEndlessSignRadians,
                   game.FontImages[font_image::kDigitZero + 8], 1, 0);
  }
}

}  // namespace

void DrawBackground(const ShootGame& game) {
  const int s = game.ScrollX;
  const int strip = game.HudImages[static_cast<std::size_t>(hud_image::kFirstStrip +
                                                            StripOfColorPercent(ColorPercent))];
  // The strip is a screen wide: two side by side fill the screen as it scrolls.
  for (const int x : {s, s + kScreenWidth}) {
    KitDrawImage(x, 654, strip, 1);
    // Lower corner first: the same strip upside down as the ceiling.
    KitDrawStretched(x, 164, x + kScreenWidth, 100, strip, 1);
  }
}

void ScrollBackground(ShootGame& game) {
  game.ScrollX -= 5;
  if (game.ScrollX < -kScreenWidth) game.ScrollX += kScreenWidth;
}

void DrawHud(const ShootGame& game) {
  KitDrawImage(0, 0, game.HudImages[hud_image::kDisplayFrame], 1);
  DrawGauge(game);
  DrawScore(game);
  DrawColorPercent(game);
  if (game.GameOverFlag != flag::kOff) return;  // no lives during the game-over run
  DrawLives(game);
}
