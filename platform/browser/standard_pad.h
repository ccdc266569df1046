// A game controller as the browser reports it in the standard mapping: the
// same layout as the window's (platform/window/pad_mapping.h).
#pragma once

#include <cstdint>

// Buttons of the standard mapping the game reads.
namespace standard_pad {
constexpr int kSouth = 0;
constexpr int kEast = 1;
constexpr int kWest = 2;
constexpr int kNorth = 3;
constexpr int kLeftShoulder = 4;
constexpr int kRightShoulder = 5;
constexpr int kLeftTrigger = 6;
constexpr int kRightTrigger = 7;
constexpr int kBack = 8;
constexpr int kStart = 9;
constexpr int kUp = 12;
constexpr int kDown = 13;
constexpr int kLeft = 14;
constexpr int kRight = 15;
constexpr int kButtonCount = 16;
}  // namespace standard_pad

struct StandardPadState {
  bool pressed[standard_pad::kButtonCount] = {};
  double triggerLeft = 0.0;   // 0 to 1
  double triggerRight = 0.0;  // 0 to 1
  double stickX = 0.0;        // -1 (left) to 1
  double stickY = 0.0;        // -1 (up) to 1
};

// Logical keys held on the pad (bit i = LogicalKey i).
std::uint32_t KeysHeldOnStandardPad(const StandardPadState& pad);
