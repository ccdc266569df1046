// One run's course, the same in the window, the headless runner and the
// browser: the keys of every frame (the player's, or an input script's), their
// recording, the frames kept as pictures and the frame after which the run
// ends. Each backend asks it the same questions at the same points of a frame,
// so that a script or a recording plays the same game whatever shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/input_script.h"

struct RunPlan {
  std::optional<InputScript> replay;          // scripted input instead of the player's
  std::function<void(std::uint32_t)> record;  // receives the keys of every frame
  std::uint64_t frameLimit = 0;               // close after this many presents (0: never)
  // Present number (from 1) -> where its picture goes: a PNG file on the
  // desktop; the page keeps its pictures by number and names none.
  std::map<std::uint64_t, std::string> screenshots;
};

class FrameRun {
 public:
  explicit FrameRun(RunPlan plan) : plan_(std::move(plan)) {}

  // Begins the frame after the presents so far. Its keys are fixed now, so
  // that a recording replays exactly: the script's, else those `liveKeys`
  // reads from the player; the recording receives them.
  template <typename LiveKeys>
  std::uint32_t BeginFrame(LiveKeys&& liveKeys) {
    shotFrame_ = plan_.screenshots.count(presents_ + 1) > 0;
    const std::uint32_t keys = plan_.replay ? plan_.replay->KeysAt(presents_) : liveKeys();
    if (plan_.record) plan_.record(keys);
    return keys;
  }

  // Counts a present. Returns where its picture goes when it is one kept,
  // else null.
  const std::string* CountPresent();
  std::uint64_t Presents() const { return presents_; }
  // True once the run has presented its last frame.
  bool LimitReached() const { return plan_.frameLimit != 0 && presents_ >= plan_.frameLimit; }

  void NoteClear() { clearedOnce_ = true; }
  // Whether a backend that shows no picture must still draw this frame: it
  // is kept as a picture, or it is drawn before the first clear (the loading
  // picture), which stays on screen for several presents while any picture
  // is asked for.
  bool PictureWanted() const { return shotFrame_ || (!clearedOnce_ && !plan_.screenshots.empty()); }

 private:
  RunPlan plan_;
  std::uint64_t presents_ = 0;
  bool shotFrame_ = false;  // the frame being drawn is kept as a picture
  bool clearedOnce_ = false;
};
