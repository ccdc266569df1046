#include "support/title_into_play.h"

namespace {

// Frames of a normal start: the title's menu takes this long to be ready.
constexpr const char* kUntilMenuReady = "180 -\n";
// Space toggles endless lives, and the title wants the key let go before Z.
constexpr const char* kEndlessLives = "3 SPACE\n30 -\n";
// Z starts; Shift skips the opening; the ship slides in before control starts.
constexpr const char* kStartAndSkipOpening = "3 Z\n30 -\n3 SHIFT\n250 -\n";

}  // namespace

std::string TitleIntoPlay(Lives lives) {
  std::string script = kUntilMenuReady;
  if (lives == Lives::kEndless) script += kEndlessLives;
  return script + kStartAndSkipOpening;
}
