// Deadlines for 60 Hz frames: base time + frames x period, so rounding never
// drifts; after more than a few frames of lag the pacer starts afresh instead
// of racing to catch up.
#pragma once

#include <cstdint>

class FramePacer {
 public:
  static constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
  static constexpr int kMaxLagFrames = 4;

  explicit FramePacer(int hz = 60) : hz_(hz) {}

  void Restart(std::int64_t nowNs) {
    baseNs_ = nowNs;
    frames_ = 0;
  }

  // Called once a frame is shown: the time at which the next frame is due.
  std::int64_t NextDeadline(std::int64_t nowNs) {
    ++frames_;
    std::int64_t deadline = DeadlineOf(frames_);
    if (nowNs - deadline > kMaxLagFrames * kNanosPerSecond / hz_) {
      Restart(nowNs);
      deadline = nowNs;
    }
    return deadline;
  }

 private:
  std::int64_t DeadlineOf(std::int64_t frame) const {
    return baseNs_ + frame * kNanosPerSecond / hz_;
  }

  int hz_;
  std::int64_t baseNs_ = 0;
  std::int64_t frames_ = 0;
};
