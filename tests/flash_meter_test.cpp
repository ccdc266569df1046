// The flash measurement of tools/flash_check on made-up pictures of one
// 341 x 256 area: what flashes, what is too small, too bright or too slow to.
#include "tools/flash_check/flash_meter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = flash_rule::kAreaWidth;
constexpr int kHeight = flash_rule::kAreaHeight;
constexpr int kFrames = 120;

using Rgb = std::array<std::uint8_t, 3>;
using Picture = std::function<Rgb(int frame, int x, int y)>;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

FlashReport Measure(const Picture& picture, std::uint64_t reportFrom = 0) {
  FlashMeter meter(kWidth, kHeight);
  meter.ReportFrom(reportFrom);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgb colour = picture(frame, x, y);
        std::copy(colour.begin(), colour.end(),
                  &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3]);
      }
    }
    meter.AddFrame(rgb.data(), kWidth * 3, static_cast<std::uint64_t>(frame + 1));
  }
  return meter.Report();
}

// Black and `on` swapped every `period` frames, over the part of the area
// left of `share` of its width.
Picture Blink(int period, Rgb on, double share = 1.0, Rgb off = kBlack) {
  return [=](int frame, int x, int /*y*/) {
    if (x >= share * kWidth) return off;
    return (frame / period) % 2 == 1 ? on : off;
  };
}

TEST(FlashMeter, CountsTransitionsOfTheAreaInEverySecond) {
  struct Case {
    const char* what;
    Picture picture;
    int general, mean, red;  // the worst second of each count
  };
  const Rgb grey{235, 235, 235};  // relative luminance 0.83
  const Rgb red{255, 0, 0};
  const Case cases[] = {
      {"the whole area black and white six times a second", Blink(5, kWhite), 12, 12, 0},
      {"three times a second", Blink(10, kWhite), 6, 6, 0},
      {"a twentieth of the area, six times a second", Blink(5, kWhite, 0.05), 0, 0, 0},
      {"light grey and white: both ends bright", Blink(5, kWhite, 1.0, grey), 0, 0, 0},
      {"saturated red on black", Blink(5, red), 12, 12, 12},
      {"a fade up and down each second: one flash",
       [](int frame, int, int) {
         const int step = frame % 60 < 30 ? frame % 60 : 60 - frame % 60;
         const auto level = static_cast<std::uint8_t>(step * 255 / 30);
         return Rgb{level, level, level};
       },
       2, 2, 0},
      {"stripes sliding: half brighter, half darker at once",
       [](int frame, int x, int) { return ((x / 8 + frame) % 2 == 0) ? kWhite : kBlack; }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FlashReport report = Measure(c.picture);
    EXPECT_EQ(report.frames, static_cast<std::uint64_t>(kFrames));
    EXPECT_EQ(report.general.worstTransitions, c.general);
    EXPECT_EQ(report.red.worstTransitions, c.red);
    EXPECT_EQ(report.mean.worstTransitions, c.mean);
    const bool holds = c.general < flash_rule::kFailingTransitions &&
                       c.mean < flash_rule::kFailingTransitions &&
                       c.red < flash_rule::kFailingTransitions;
    EXPECT_EQ(report.Holds(), holds);
  }
}

TEST(FlashMeter, NamesTheFailingWindowsAndTheWorstArea) {
  const FlashReport report = Measure(Blink(5, kWhite));
  // Transitions at frames 6, 11, ...: the seventh within one second comes at
  // frame 36, and every window from then on fails.
  EXPECT_EQ(report.general.firstFailingEnd, 36u);
  EXPECT_EQ(report.general.lastFailingEnd, static_cast<std::uint64_t>(kFrames));
  EXPECT_EQ(report.general.failingWindows, static_cast<std::uint64_t>(kFrames - 35));
  EXPECT_EQ(report.general.worstX, 0);
  EXPECT_EQ(report.general.worstY, 0);

  // Measured in parts: the frames before the part only start its count.
  const FlashReport part = Measure(Blink(5, kWhite), 61);
  EXPECT_EQ(part.frames, static_cast<std::uint64_t>(kFrames - 60));
  EXPECT_EQ(part.general.firstFailingEnd, 61u);
  EXPECT_EQ(part.general.failingWindows, static_cast<std::uint64_t>(kFrames - 60));
  EXPECT_EQ(part.general.worstTransitions, 12);
}

}  // namespace
