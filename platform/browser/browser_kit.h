// The Kit in a browser page: a Canvas 2D screen, Web Audio and <audio>
// sound, the keyboard and game controllers through html5.h, frames paced by
// the browser's animation frames. Built with emscripten and ASYNCIFY, so that
// the game's own loop runs unchanged: a present waits for the frame's turn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "platform/input_script.h"
#include "platform/kit_backend.h"

struct BrowserKitConfig {
  std::optional<InputScript> replay;  // scripted input instead of the player's
  std::uint64_t frameLimit = 0;       // close after this many presents (0: never)
  std::set<std::uint64_t> shots;      // presents (from 1) kept as pictures for tests
  bool mute = false;
  bool unpaced = false;  // frames as fast as the browser allows
  bool stats = false;    // keep frame times in window.shootFrameTimes
};

std::unique_ptr<KitBackend> MakeBrowserKit(BrowserKitConfig config);
