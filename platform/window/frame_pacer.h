// When the game shows its next 60 Hz frame.
//
// With a timer: deadlines are base time + frames x period, so rounding never
// drifts; after more than a few frames of lag the pacer starts afresh instead
// of racing to catch up.
//
// With vsync: every refresh of the display shows a picture. A display close to
// 60 Hz (59.94, 60.5) shows a new game frame at every refresh, so none is ever
// repeated or skipped; a faster one (75, 120, 144, 165 Hz) shows the last
// picture again between game frames, which still come 60 times a second.
// Slower displays are paced by the timer.
#pragma once

#include <algorithm>
#include <cstdint>

class FramePacer {
 public:
  static constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
  static constexpr int kMaxLagFrames = 4;
  static constexpr int kGameMilliHz = 60'000;
  // Displays this close to 60 Hz set the game's pace themselves.
  static constexpr int kLockedBelowMilliHz = 61'500;
  static constexpr int kLockedAboveMilliHz = 58'500;
  // A vsynced present that returns this many times in a row in well under a
  // refresh is not waiting for the display at all.
  static constexpr int kEarlyPresentsForNoVsync = 30;
  // Refreshes come at whole multiples of their period; a present returning
  // sooner than this share of one did not wait for it.
  static constexpr int kEarlyBelowPercent = 80;

  explicit FramePacer(int hz = 60) : hz_(hz) {}

  void Restart(std::int64_t nowNs) {
    baseNs_ = nowNs;
    frames_ = 0;
    lastRefreshNs_ = nowNs;
    // The first refresh after a restart shows a new frame.
    credit_ = refreshMilliHz_ - kGameMilliHz;
    earlyPresents_ = 0;
    earlyByNs_ = 0;
  }

  // Timer pacing: called once a frame is shown, the time the next one is due.
  std::int64_t NextDeadline(std::int64_t nowNs) {
    ++frames_;
    std::int64_t deadline = DeadlineOf(frames_);
    if (nowNs - deadline > kMaxLagFrames * kNanosPerSecond / hz_) {
      Restart(nowNs);
      deadline = nowNs;
    }
    return deadline;
  }

  // Vsync pacing at the display's refresh rate in mHz (60 Hz = 60000).
  void UseDisplay(int refreshMilliHz, std::int64_t nowNs) {
    refreshMilliHz_ = std::max(refreshMilliHz, 1);
    Restart(nowNs);
  }
  bool LockedToDisplay() const {
    return refreshMilliHz_ >= kLockedAboveMilliHz && refreshMilliHz_ <= kLockedBelowMilliHz;
  }

  // Called when a vsynced present returns at `nowNs` (the refresh that
  // shows it has begun): true when the game's next frame is due for the
  // refresh after, false when that refresh shows the last picture again. Refreshes missed while the
  // game was slow count too, so a fast display catches up by skipping repeats, never more than a
  // few frames.
  bool NextRefreshShowsNewFrame(std::int64_t nowNs) {
    const std::int64_t refreshNs = kNanosPerSecond * 1000 / refreshMilliHz_;
    const std::int64_t elapsed = nowNs - lastRefreshNs_;
    earlyByNs_ = elapsed < refreshNs * kEarlyBelowPercent / 100 ? refreshNs - elapsed : 0;
    earlyPresents_ = earlyByNs_ > 0 ? earlyPresents_ + 1 : 0;
    // The caller waits out an early present, so the refresh counts as due then.
    lastRefreshNs_ = nowNs + earlyByNs_;
    if (LockedToDisplay()) return true;
    const std::int64_t refreshes = std::max<std::int64_t>(1, (elapsed + refreshNs / 2) / refreshNs);
    credit_ = std::min(credit_ + refreshes * kGameMilliHz,
                       static_cast<std::int64_t>(kMaxLagFrames) * refreshMilliHz_);
    if (credit_ < refreshMilliHz_) return false;
    credit_ -= refreshMilliHz_;
    return true;
  }

  // How long the last present came before its refresh could have been
  // shown: the caller sleeps that long. 0 for a present that waited.
  std::int64_t EarlyByNs() const { return earlyByNs_; }
  // True once presents keep returning without waiting for a refresh.
  bool VsyncIsNotWaiting() const { return earlyPresents_ >= kEarlyPresentsForNoVsync; }

 private:
  std::int64_t DeadlineOf(std::int64_t frame) const {
    return baseNs_ + frame * kNanosPerSecond / hz_;
  }

  int hz_;
  std::int64_t baseNs_ = 0;
  std::int64_t frames_ = 0;
  int refreshMilliHz_ = kGameMilliHz;
  std::int64_t lastRefreshNs_ = 0;
  // Display time owed to the next game frame, in units where a refresh lasts
  // 60000 and a game frame lasts the refresh rate in mHz.
  std::int64_t credit_ = 0;
  int earlyPresents_ = 0;
  std::int64_t earlyByNs_ = 0;
};
