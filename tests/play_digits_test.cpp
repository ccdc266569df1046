// The digits shared by the HUD, the results and the title.
#include <gtest/gtest.h>

#include "play/digits.h"

TEST(PlayDigits, ColorPercentShowsHundredsTensAndUnitsWithLeadingZeros) {
  struct Case {
    float percent;
    std::array<int, 3> digits;
  };
  const Case cases[] = {
      {0.0f, {0, 0, 0}},     {7.5f, {0, 0, 7}},   {37.5f, {0, 3, 7}},  {42.9f, {0, 4, 2}},
      {80.0f, {0, 8, 0}},    {99.99f, {0, 9, 9}}, {100.0f, {1, 0, 0}}, {9.999f, {0, 0, 9}},
      {20.0f, {0, 2, 0}},    {0.5f, {0, 0, 0}},   {150.0f, {1, 5, 0}}, {999.0f, {9, 9, 9}},
      {1234.0f, {12, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorPercentDigits(c.percent), c.digits) << c.percent;
}

TEST(PlayDigits, ScoreShowsFourDigitsAndKeepsThousandsWhole) {
  struct Case {
    int score;
    std::array<int, 4> digits;
  };
  // 12345 becomes 12, 3, 4, 5: from 10000 up the first element holds more than one digit.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},    {42, {0, 0, 4, 2}},   {305, {0, 3, 0, 5}},
      {1000, {1, 0, 0, 0}}, {9999, {9, 9, 9, 9}}, {12345, {12, 3, 4, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreDigits(c.score), c.digits) << c.score;
}
