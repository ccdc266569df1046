// Counts the flashes a run of consecutive frames shows, as WCAG 2.2's "three
// flashes or below threshold" (and ITU-R BT.1702) measure them:
//
// - each pixel's relative luminance by WCAG's formula; a transition of a
//   pixel is a run of changes in one direction that adds up to 0.1 or more
//   with its darker end below 0.80;
// - a red transition: a run of changes of (R - G - B) x 320 (linear values,
//   negative ones taken as 0) by more than 20, from or to a saturated red
//   (R / (R + G + B) >= 0.8);
// - a rectangle of 341 x 256 pixels (a 10-degree field at 1024 x 768), put
//   every 16 pixels across the screen, makes a transition in a frame when at
//   least a quarter of its pixels make one in the same direction (and not
//   a quarter the other way too: that is a picture moving inside it); a second
//   one in the same direction without an opposite one between is part of
//   the same change, so the rectangle's transitions alternate and every two
//   make a flash;
// - the same rectangles' mean luminance, as a second count of the general
//   transitions;
// - a window of 60 frames (one second), sliding a frame at a time, fails
//   with more than three flashes: seven transitions or more.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace flash_rule {
constexpr int kAreaWidth = 341;
constexpr int kAreaHeight = 256;
constexpr int kAreaStep = 16;
constexpr int kWindowFrames = 60;
constexpr int kFailingTransitions = 7;  // more than three flashes
constexpr double kLuminanceChange = 0.1;
constexpr double kDarkerBelow = 0.80;
constexpr double kSaturatedRed = 0.8;
constexpr double kRedScale = 320.0;
constexpr double kRedChange = 20.0;
constexpr double kAreaShare = 0.25;
}  // namespace flash_rule

// One way of counting: the worst window it saw and the windows that fail.
struct FlashCount {
  int worstTransitions = 0;    // in one rectangle and one window
  std::uint64_t worstEnd = 0;  // the window's last frame
  int worstX = 0, worstY = 0;  // the rectangle's top-left corner
  std::uint64_t failingWindows = 0;
  std::uint64_t firstFailingEnd = 0, lastFailingEnd = 0;  // 0: none failed

  bool Holds() const { return failingWindows == 0; }
};

struct FlashReport {
  std::uint64_t frames = 0;  // frames measured
  FlashCount general;        // by the rectangles' pixels
  FlashCount mean;           // by the rectangles' mean luminance
  FlashCount red;
  bool Holds() const { return general.Holds() && mean.Holds() && red.Holds(); }
};

class FlashMeter {
 public:
  FlashMeter(int width, int height);

  // Adds the next frame: `rgb` holds its rows top to bottom, three bytes a
  // pixel, `pitch` bytes a row; `frame` numbers it (for the report).
  void AddFrame(const std::uint8_t* rgb, int pitch, std::uint64_t frame);

  // Windows that end before `frame` are left out of the report (the frames
  // before it only start the count, as when a long run is measured in parts).
  void ReportFrom(std::uint64_t frame) { reportFrom_ = frame; }

  const FlashReport& Report() const { return report_; }
  // The most general transitions one rectangle made in the window that ends
  // with the last frame added.
  int WorstOfLastWindow() const { return lastWindowWorst_; }

 private:
  // A run of changes in one direction, of one pixel or one rectangle.
  struct Run {
    float last = 0.0f;
    float start = 0.0f;
    std::int8_t direction = 0;  // +1 brighter, -1 darker, 0 not moving yet
    bool counted = false;       // this run has already made its transition
    bool startRed = false;      // red runs: the run began at a saturated red
    bool lastRed = false;
  };
  // The transitions of one rectangle by one count, in frame order.
  struct AreaTransitions {
    std::int8_t lastDirection = 0;
    std::deque<std::uint64_t> frames;
  };

  // +1 or -1 when the run makes its transition with this value, else 0.
  static int AdvanceLuminance(Run& run, float value);
  static int AdvanceRed(Run& run, float value, bool red);
  static int AdvanceRun(Run& run, float value, bool red);
  void AddAreaTransition(AreaTransitions& area, int direction, std::uint64_t frame);
  int CountInWindow(AreaTransitions& area, std::uint64_t frame) const;
  static void Note(FlashCount& count, int transitions, std::uint64_t frame, int x, int y);
  // Sums of the last frame's per-pixel values over areas, as summed tables.
  void BuildSums(const std::vector<std::int8_t>& directions, std::vector<std::int32_t>& up,
                 std::vector<std::int32_t>& down) const;
  template <typename Sum>
  Sum AreaSum(const std::vector<Sum>& sums, int x, int y) const;

  int width_, height_;
  std::vector<int> areaX_, areaY_;  // top-left corners of the rectangles
  bool first_ = true;
  bool areasStarted_ = false;
  std::vector<Run> pixels_, redPixels_, areaMeans_;
  std::vector<std::int8_t> pixelStep_, redStep_;  // this frame's transitions
  std::vector<float> luminance_;
  std::vector<std::int32_t> upSum_, downSum_;
  std::vector<double> luminanceSum_;
  std::vector<AreaTransitions> general_, mean_, red_;
  FlashReport report_;
  std::uint64_t reportFrom_ = 0;
  int lastWindowWorst_ = 0;
};
