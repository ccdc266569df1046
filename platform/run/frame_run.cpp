/*
 * Counts a present before looking it up, so pictures number from 1.
 */
#include "platform/run/frame_run.h"

const std::string* FrameRun::CountPresent() {
  ++presents_;
  const auto shot = plan_.screenshots.find(presents_);
  return shot == plan_.screenshots.end() ? nullptr : &shot->second;
}
