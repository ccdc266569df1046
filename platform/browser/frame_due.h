// When the page runs its next 60 Hz game frame. The browser calls back at
// every refresh of the display (60, 75, 120, 144 Hz ...) with the refresh's
// time; each callback decides whether a game frame is due. Frames are due at
// a base time + n x 1/60 s, so rounding never drifts. Callbacks a little early
// count as on time, so that a 60 Hz display, whose refreshes jitter around
// the due times, shows a new frame at every refresh. After a long gap (a slow
// frame, a hidden tab, a pause) the schedule starts afresh: no burst of frames
// to catch up.
#pragma once

class FrameDue {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;
  // A refresh this much before the due time still shows the new frame: a
  // quarter of a 60 Hz frame, less than half of any faster refresh.
  static constexpr double kEarlyMs = kFrameMs / 4;
  // More behind than this and the schedule starts afresh.
  static constexpr double kMaxLagMs = 4 * kFrameMs;

  // Starts the schedule: the next callback runs a frame.
  void Restart() { started_ = false; }

  // Called at each animation-frame callback with its time in ms: whether a
  // game frame runs now.
  bool FrameDueAt(double nowMs) {
    if (!started_ || nowMs - nextMs_ > kMaxLagMs) {
      started_ = true;
      nextMs_ = nowMs + kFrameMs;
      return true;
    }
    if (nowMs + kEarlyMs < nextMs_) return false;
    nextMs_ += kFrameMs;
    return true;
  }

 private:
  bool started_ = false;
  double nextMs_ = 0.0;
};
