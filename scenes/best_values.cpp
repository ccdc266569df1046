/*
 * Turns the two best values into digits and draws one font image per digit at fixed screen
 * positions, each row beside its caption. Neither function keeps any state, so the title calls
 * both again on every frame.
 */
#include "scenes/best_values.h"

#include <cstddef>

#include "platform/kit.h"
#include "play/digits.h"

namespace {

int FontOfDigit(const std::array<int, font_image::kCount>& fontImages, int digit) {
  return fontImages[static_cast<std::size_t>(digit)];
}

}  // namespace

void DrawBestColorPercent(const std::array<int, font_image::kCount>& fontImages, float percent) {
  KitDrawImage(680, 10, fontImages[font_image::kColorCaption], 1);
  const std::array<int, 3> digits = ColorPercentDigits(percent);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The digits start at x = 808, 858 and 908, and the percent sign at 958 continues the same
    // 50-pixel step.
    KitDrawImage(808 + 50 * static_cast<int>(i), 10, FontOfDigit(fontImages, digits[i]), 1);
  }
  KitDrawImage(958, 10, fontImages[font_image::kPercentSign], 1);
}

void DrawHiScore(const std::array<int, font_image::kCount>& fontImages, int score) {
  const std::array<int, 4> digits = ScoreDigits(score);
  // Squares of 30 pixels, 25 apart, so neighbours overlap by 5.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int left = 170 + 25 * static_cast<int>(i);
    KitDrawStretched(left, 20, left + 30, 50, FontOfDigit(fontImages, digits[i]), 1);
  }
  KitDrawStretched(10, 10, 160, 50, fontImages[font_image::kHiScoreCaption], 1);
}
