// The best colour percentage and hi-score as the title shows them.
#pragma once

#include <array>

#include "assets/catalog.h"

// Caption, three digits and the percent sign across the top right.
void DrawBestColorPercent(const std::array<int, font_image::kCount>& fontImages, float percent);
// Four small overlapping digits and the hi-score caption at the top left.
void DrawHiScore(const std::array<int, font_image::kCount>& fontImages, int score);
