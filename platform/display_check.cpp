/*
 * Tells whether SDL's current video driver can show a window, and prints the reason on stderr when
 * it cannot. SDL_VIDEODRIVER being set, to whatever value, counts as the player's own choice.
 */
#include "platform/display_check.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

std::optional<std::string> NoDisplayFault(const char* videoDriver, bool driverChosenByPlayer) {
  // Tested first, so a chosen dummy or offscreen driver passes too.
  if (driverChosenByPlayer) return std::nullopt;
  if (!videoDriver) return std::string("no video driver started");
  if (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0) {
    return std::string(
        "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
        "is set); --headless runs the game without one");
  }
  return std::nullopt;
}

bool VideoDriverShowsWindow() {
  const auto fault =
      NoDisplayFault(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER") != nullptr);
  if (fault) std::fprintf(stderr, "chroma-canon: %s\n", fault->c_str());
  return !fault;
}
