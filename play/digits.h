// The digits of the colour percentage and the score, as the HUD, the results
// and the title show them. Each caller bounds them as its drawing needs.
#pragma once

#include <array>

// Hundreds, tens and units of a percentage, with leading zeros, each cut from
// the float as the display always has (100 -> 1,0,0; 37.5 -> 0,3,7).
std::array<int, 3> ColorPercentDigits(float percent);
// Thousands, hundreds, tens and units of a score (42 -> 0,0,4,2); the
// thousands are not taken modulo 10.
std::array<int, 4> ScoreDigits(int score);
