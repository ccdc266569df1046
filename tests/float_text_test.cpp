// The trace's float text must be byte for byte what std::to_chars writes, so
// that the browser build (whose C++ library lacks it) writes the same trace.
#include "app/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string ToCharsText(float value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc());
  return std::string(buffer, end);
}

float FromBits(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(FloatText, GameValuesReadAsToCharsWritesThem) {
  const float cases[] = {0.0f,     -0.0f,           1.0f,    -1.0f,      0.5f,   512.5f,
                         37.5f,    100.0f,          0.1f,    1.0f / 3,   1e-5f,  1.5e-5f,
                         123456.f, 1234567.f,       1e7f,    16777216.f, 1e10f,  3.4028235e38f,
                         1e-45f,   1.17549435e-38f, 99.999f, 0.0001f,    0.001f, 768.25f};
  for (const float value : cases) {
    EXPECT_EQ(ShortestFloatText(value), ToCharsText(value)) << "value bits of " << value;
  }
}

TEST(FloatText, EveryKindOfFloatReadsAsToCharsWritesIt) {
  // Random bit patterns reach every exponent; positions and percentages on
  // quarter and tenth steps are what the trace holds most.
  std::mt19937 random(17);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const float value = FromBits(static_cast<std::uint32_t>(random()));
    if (value != value || value - value != 0.0f) continue;  // NaN and infinities
    ASSERT_EQ(ShortestFloatText(value), ToCharsText(value)) << "value " << value;
    ++checked;
  }
  for (int i = -20000; i <= 20000; ++i) {
    ASSERT_EQ(ShortestFloatText(static_cast<float>(i) / 4), ToCharsText(static_cast<float>(i) / 4));
    ASSERT_EQ(ShortestFloatText(static_cast<float>(i) / 10),
              ToCharsText(static_cast<float>(i) / 10));
  }
  EXPECT_GT(checked, 190000);
}

TEST(FloatText, NotANumberAndInfinitiesReadAsToCharsWritesThem) {
  for (const std::uint32_t bits : {0x7FC00000u, 0xFFC00000u, 0x7F800000u, 0xFF800000u}) {
    EXPECT_EQ(ShortestFloatText(FromBits(bits)), ToCharsText(FromBits(bits))) << bits;
  }
}

}  // namespace
