// The best colour percentage and hi-score as the title shows them.
#pragma once

#include <array>

#include "assets/catalog.h"

// Digits of a colour percentage as the title shows it: hundreds, tens, units,
// with leading zeros (100 -> 1,0,0; 7.5 -> 0,0,7).
std::array<int, 3> ColorPercentDigits(float percent);
// Digits of a hi-score: thousands, hundreds, tens, units (42 -> 0,0,4,2).
std::array<int, 4> HiScoreDigits(int score);

// Caption, three digits and the percent sign across the top right.
void DrawBestColorPercent(const std::array<int, font_image::kCount>& fontImages, float percent);
// Four small overlapping digits and the hi-score caption at the top left.
void DrawHiScore(const std::array<int, font_image::kCount>& fontImages, int score);
