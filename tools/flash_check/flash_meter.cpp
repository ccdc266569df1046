/*
 * Turns consecutive pictures into counts of flashes per screen rectangle. AddFrame drives it all:
 * pixel values extend the runs kept from earlier frames, the resulting steps are summed into
 * tables, and each rectangle reads its total from these to decide whether it made a transition.
 * Transitions are stored by frame number, counted over the sliding window, and the worst count
 * goes to the report. Because runs and windows live on between calls, frames must be added in
 * rising order, without gaps.
 */
#include "tools/flash_check/flash_meter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

// sRGB channel (0..255) to its linear value, by WCAG 2.2's formula.
const std::array<float, 256>& LinearOf() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      // The two branches meet between bytes 10 and 11: 10 / 255 = 0.039 takes the straight line,
      // 11 / 255 = 0.043 the power curve.
      t[static_cast<std::size_t>(i)] =
          static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return t;
  }();
  return table;
}

}  // namespace

// Places only rectangles that lie wholly inside the picture, row by row; areaX_[a], areaY_[a] and
// the per-rectangle vectors share the index a. At 1024 x 768, x runs from 0 to 672 and y from 0 to
// 512, which makes 43 x 33 = 1419 rectangles.
FlashMeter::FlashMeter(int width, int height) : width_(width), height_(height) {
  using namespace flash_rule;
  for (int y = 0; y + kAreaHeight <= height; y += kAreaStep) {
    for (int x = 0; x + kAreaWidth <= width; x += kAreaStep) {
      areaX_.push_back(x);
      areaY_.push_back(y);
    }
  }
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // One row and one column more than the picture: they stay 0, so AreaSum needs no special case at
  // the top or left edge.
  const auto sums = static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height + 1);
  pixels_.resize(pixels);
  redPixels_.resize(pixels);
  pixelStep_.resize(pixels);
  redStep_.resize(pixels);
  luminance_.resize(pixels);
  upSum_.resize(sums);
  downSum_.resize(sums);
  luminanceSum_.resize(sums);
  areaMeans_.resize(areaX_.size());
  general_.resize(areaX_.size());
  mean_.resize(areaX_.size());
  red_.resize(areaX_.size());
}

// An equal value neither ends a run nor clears its direction, so a slow fade with pauses in it is
// still one run. The direction returned is the run's, and can be nonzero when this value did not
// change.
int FlashMeter::AdvanceRun(Run& run, float value, bool red) {
  const float delta = value - run.last;
  const int direction = delta > 0.0f ? 1 : (delta < 0.0f ? -1 : 0);
  if (direction != 0 && direction != run.direction) {
    // The new run starts at the turning point, which is the previous value, so this must come
    // before last is overwritten.
    run.start = run.last;
    run.startRed = run.lastRed;
    run.direction = static_cast<std::int8_t>(direction);
    run.counted = false;
  }
  run.last = value;
  run.lastRed = red;
  return run.direction;
}

// Counts a run once, at the value where it has gone far enough. With 0.30, 0.36, 0.42, 0.50 the
// third value returns 1 (0.12 from the start) and the fourth 0; a fall to 0.38 then returns -1.
int FlashMeter::AdvanceLuminance(Run& run, float value) {
  const int direction = AdvanceRun(run, value, false);
  if (run.counted || direction == 0) return 0;
  if (std::fabs(run.last - run.start) < static_cast<float>(flash_rule::kLuminanceChange)) return 0;
  // The run stays uncounted here and may still qualify: a fall from 1.0 to 0.85 is large enough
  // but too bright, and counts once it reaches 0.75.
  if (std::min(run.last, run.start) >= static_cast<float>(flash_rule::kDarkerBelow)) return 0;
  run.counted = true;
  return direction;
}

int FlashMeter::AdvanceRed(Run& run, float value, bool red) {
  const int direction = AdvanceRun(run, value, red);
  if (run.counted || direction == 0) return 0;
  // Unlike the luminance test, a change of exactly the limit does not count.
  if (std::fabs(run.last - run.start) <= static_cast<float>(flash_rule::kRedChange)) return 0;
  if (!run.startRed && !red) return 0;
  run.counted = true;
  return direction;
}

// Fills two summed tables, one for steps up and one for steps down, where each cell holds the
// count of all pixels above and to the left of it. A first row of 1, 0, -1 gives 1, 1, 1 in up and
// 0, 0, 1 in down.
void FlashMeter::BuildSums(const std::vector<std::int8_t>& directions,
                           std::vector<std::int32_t>& up, std::vector<std::int32_t>& down) const {
  const std::size_t stride = static_cast<std::size_t>(width_) + 1;
  for (int y = 0; y < height_; ++y) {
    std::int32_t rowUp = 0, rowDown = 0;
    const std::int8_t* row = &directions[static_cast<std::size_t>(y) * width_];
    const std::size_t above = static_cast<std::size_t>(y) * stride;
    const std::size_t here = above + stride;
    for (int x = 0; x < width_; ++x) {
      rowUp += row[x] > 0;
      rowDown += row[x] < 0;
      up[here + x + 1] = up[above + x + 1] + rowUp;
      down[here + x + 1] = down[above + x + 1] + rowDown;
    }
  }
}

template <typename Sum>
Sum FlashMeter::AreaSum(const std::vector<Sum>& sums, int x, int y) const {
  const std::size_t stride = static_cast<std::size_t>(width_) + 1;
  const std::size_t top = static_cast<std::size_t>(y) * stride;
  const std::size_t bottom = static_cast<std::size_t>(y + flash_rule::kAreaHeight) * stride;
  const auto left = static_cast<std::size_t>(x);
  const auto right = static_cast<std::size_t>(x + flash_rule::kAreaWidth);
  // The part above and the part to the left both contain the top-left corner, so it is taken away
  // twice and added back once.
  return sums[bottom + right] - sums[bottom + left] - sums[top + right] + sums[top + left];
}

// lastDirection outlives the frames that CountInWindow drops, so a repeat is ignored however long
// ago the first one was. Steps of 1, 1, -1, 1 in frames 1 to 4 store frames 1, 3 and 4.
void FlashMeter::AddAreaTransition(AreaTransitions& area, int direction, std::uint64_t frame) {
  if (direction == area.lastDirection) return;  // still the same change
  area.lastDirection = static_cast<std::int8_t>(direction);
  area.frames.push_back(frame);
}

int FlashMeter::CountInWindow(AreaTransitions& area, std::uint64_t frame) const {
  // A transition in frame 100 counts in windows ending at 100 to 159 and is dropped for good at
  // 160. Adding to the stored frame, instead of subtracting from the current one, keeps the
  // unsigned numbers from wrapping in the first 60 frames.
  while (!area.frames.empty() &&
         area.frames.front() + static_cast<std::uint64_t>(flash_rule::kWindowFrames) <= frame) {
    area.frames.pop_front();
  }
  return static_cast<int>(area.frames.size());
}

void FlashMeter::Note(FlashCount& count, int transitions, std::uint64_t frame, int x, int y) {
  // Strictly greater, so the earliest of equally bad windows is the one reported.
  if (transitions > count.worstTransitions) {
    count.worstTransitions = transitions;
    count.worstEnd = frame;
    count.worstX = x;
    count.worstY = y;
  }
  if (transitions >= flash_rule::kFailingTransitions) {
    ++count.failingWindows;
    // 0 marks that none has failed yet, which relies on frames being numbered from 1.
    if (count.firstFailingEnd == 0) count.firstFailingEnd = frame;
    count.lastFailingEnd = frame;
  }
}

void FlashMeter::AddFrame(const std::uint8_t* rgb, int pitch, std::uint64_t frame) {
  const std::array<float, 256>& linear = LinearOf();
  bool anyRed = false;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = rgb + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
      const float r = linear[row[3 * x]];
      const float g = linear[row[3 * x + 1]];
      const float b = linear[row[3 * x + 2]];
      const float luminance = 0.2126f * r + 0.7152f * g + 0.0722f * b;
      const float sum = r + g + b;
      // Black needs the sum test: 0 >= 0.8 x 0 is true and would make it a saturated red.
      const bool red = sum > 0.0f && r >= static_cast<float>(flash_rule::kSaturatedRed) * sum;
      const float redValue = std::max(0.0f, r - g - b) * static_cast<float>(flash_rule::kRedScale);
      luminance_[i] = luminance;
      Run& pixel = pixels_[i];
      Run& redPixel = redPixels_[i];
      // The first picture only sets where the runs start; measured against 0, any bright picture
      // would count as a transition.
      if (first_) {
        pixel = Run{luminance, luminance, 0, false, false, false};
        redPixel = Run{redValue, redValue, 0, false, red, red};
        pixelStep_[i] = 0;
        redStep_[i] = 0;
        continue;
      }
      pixelStep_[i] = static_cast<std::int8_t>(AdvanceLuminance(pixel, luminance));
      const int redStep = AdvanceRed(redPixel, redValue, red);
      redStep_[i] = static_cast<std::int8_t>(redStep);
      anyRed = anyRed || redStep != 0;
    }
  }
  first_ = false;
  if (frame >= reportFrom_) ++report_.frames;

  // The summed tables of this frame: transitions up and down, luminance.
  BuildSums(pixelStep_, upSum_, downSum_);
  const std::size_t stride = static_cast<std::size_t>(width_) + 1;
  for (int y = 0; y < height_; ++y) {
    // Totals are kept in double because AreaSum subtracts large, nearly equal numbers, where float
    // would lose the small differences.
    double rowSum = 0.0;
    const std::size_t above = static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width_; ++x) {
      rowSum += luminance_[static_cast<std::size_t>(y) * width_ + x];
      luminanceSum_[above + stride + x + 1] = luminanceSum_[above + x + 1] + rowSum;
    }
  }

  const bool firstAreas = !areasStarted_;
  areasStarted_ = true;
  // A quarter of 341 x 256 = 87296 pixels is 21824.
  const auto share = static_cast<std::int32_t>(
      std::ceil(flash_rule::kAreaShare * flash_rule::kAreaWidth * flash_rule::kAreaHeight));
  const double areaPixels = static_cast<double>(flash_rule::kAreaWidth) * flash_rule::kAreaHeight;
  struct Worst {
    int transitions = 0;
    std::size_t area = 0;
  } general, mean, red;
  const auto keep = [](Worst& worst, int transitions, std::size_t area) {
    if (transitions > worst.transitions) worst = {transitions, area};
  };
  for (std::size_t a = 0; a < areaX_.size(); ++a) {
    const int x = areaX_[a], y = areaY_[a];
    const bool up = AreaSum(upSum_, x, y) >= share;
    const bool down = AreaSum(downSum_, x, y) >= share;
    // A quarter brighter and a quarter darker in the same frame is a picture
    // moving inside the area (a textured sprite gliding), not the area
    // flashing: only a change that prevails makes a transition.
    if (up != down) AddAreaTransition(general_[a], up ? 1 : -1, frame);
    const auto meanLuminance = static_cast<float>(AreaSum(luminanceSum_, x, y) / areaPixels);
    // first_ is already false by now, so the rectangles have a flag of their own for their
    // starting means.
    if (firstAreas) {
      areaMeans_[a] = Run{meanLuminance, meanLuminance, 0, false, false, false};
    } else if (const int step = AdvanceLuminance(areaMeans_[a], meanLuminance); step != 0) {
      AddAreaTransition(mean_[a], step, frame);
    }
    keep(general, CountInWindow(general_[a], frame), a);
    keep(mean, CountInWindow(mean_[a], frame), a);
  }
  // The up and down tables are used again for red, so this has to follow the loop above. With no
  // red step in the picture no rectangle could reach the share, and the tables need not be built.
  if (anyRed) {
    BuildSums(redStep_, upSum_, downSum_);
    for (std::size_t a = 0; a < areaX_.size(); ++a) {
      const bool up = AreaSum(upSum_, areaX_[a], areaY_[a]) >= share;
      const bool down = AreaSum(downSum_, areaX_[a], areaY_[a]) >= share;
      if (up != down) AddAreaTransition(red_[a], up ? 1 : -1, frame);
    }
  }
  // Runs even without red steps, since older transitions still have to leave the window.
  for (std::size_t a = 0; a < areaX_.size(); ++a) keep(red, CountInWindow(red_[a], frame), a);

  lastWindowWorst_ = general.transitions;
  // Frames before the reported range have updated every run and window by this point, so the first
  // reported window includes what came before it.
  if (frame < reportFrom_) return;
  Note(report_.general, general.transitions, frame, areaX_[general.area], areaY_[general.area]);
  Note(report_.mean, mean.transitions, frame, areaX_[mean.area], areaY_[mean.area]);
  Note(report_.red, red.transitions, frame, areaX_[red.area], areaY_[red.area]);
}
