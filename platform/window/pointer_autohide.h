// The mouse pointer shows over the window and hides after two seconds without
// movement, and always in full screen, so it never sits on the playfield.
#pragma once

#include <cstdint>

class PointerAutohide {
 public:
  static constexpr std::uint64_t kHideAfterMs = 2000;

  // The window opening counts as a movement: the pointer shows, then hides.
  void Moved(std::uint64_t nowMs) { lastMoveMs_ = nowMs; }
  bool Visible(std::uint64_t nowMs, bool fullscreen) const {
    return !fullscreen && nowMs - lastMoveMs_ < kHideAfterMs;
  }

 private:
  std::uint64_t lastMoveMs_ = 0;
};
