// The Kit in a browser page: a Canvas 2D screen, Web Audio and <audio>
// sound, the keyboard and game controllers through html5.h, frames paced by
// the browser's animation frames. Built with emscripten and ASYNCIFY, so that
// the game's own loop runs unchanged: a present waits for the frame's turn.
#pragma once

#include <memory>

#include "app/settings.h"
#include "platform/key_bindings.h"
#include "platform/kit_backend.h"
#include "platform/run/frame_run.h"

struct BrowserKitConfig {
  // Replay and the frame limit; the screenshots are pictures the page keeps
  // for tests, by present number (their names are not used).
  RunPlan run;
  GameSettings sound;  // volumes and mute
  KeyBindings keys;
  bool unpaced = false;  // frames as fast as the browser allows
  bool stats = false;    // keep frame times in window.shootFrameTimes
};

std::unique_ptr<KitBackend> MakeBrowserKit(BrowserKitConfig config);
