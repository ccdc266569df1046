/*
 * Cuts numbers into decimal digits by truncation; with percent 37.5, tensAll is 3, hundreds is 0,
 * and units comes from 37.5 - 30.
 */
#include "play/digits.h"

std::array<int, 3> ColorPercentDigits(float percent) {
  const int hundreds = static_cast<int>(percent / 100);
  const int tensAll = static_cast<int>(percent / 10);
  const int tens = tensAll - 10 * hundreds;
  const int units = static_cast<int>(percent - static_cast<float>(10 * tensAll));
  return {hundreds, tens, units};
}

std::array<int, 4> ScoreDigits(int score) {
  return {score / 1000, (score / 100) % 10, (score / 10) % 10, score % 10};
}
