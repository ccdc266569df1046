// The Kit over SDL2: a real resizable window, or the headless runner (an
// off-screen software renderer, no audio device, scripted input).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/input_script.h"
#include "platform/kit_backend.h"

struct SdlKitConfig {
  bool headless = false;
  std::optional<InputScript> replay;                 // scripted input instead of the player's
  std::function<void(std::uint32_t)> record;         // receives the keys of every frame
  std::uint64_t frameLimit = 0;                      // close after this many presents (0: never)
  std::map<std::uint64_t, std::string> screenshots;  // present number (from 1) -> PNG file
  bool* screenshotLost = nullptr;                    // set when a screenshot was not written
  bool fullscreen = false;
  double scale = 0;  // window size as a multiple of the screen; 0: the largest that fits
  int volume = 100;  // 0..100
  bool mute = false;
  bool stats = false;            // print frame times at exit
  std::FILE* statsOut = stdout;  // where they are printed
};

std::unique_ptr<KitBackend> MakeSdlKit(SdlKitConfig config);
