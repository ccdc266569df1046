/*
 * Decides whether SDL's video driver can show the player a window and, if not, explains why on
 * stderr. VideoDriverShowsWindow gathers the driver and the environment, and NoDisplayFault turns
 * them into a message or nothing.
 */
#include "platform/window/display_check.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

namespace {

bool Set(const char* value) {
  return value && *value;
}

}  // namespace

std::optional<std::string> NoDisplayFault(const char* videoDriver, bool driverChosenByPlayer,
                                          NamedDisplays named) {
  // A driver the player named is accepted even if it shows nothing.
  if (driverChosenByPlayer) return std::nullopt;
  // No driver at all counts like the two that draw without a window.
  if (videoDriver && std::strcmp(videoDriver, "offscreen") != 0 &&
      std::strcmp(videoDriver, "dummy") != 0) {
    return std::nullopt;
  }
  std::string why;
  if (Set(named.x11) || Set(named.wayland)) {
    why = "no display to open the window on: cannot open the display ";
    if (Set(named.x11)) why += std::string("'") + named.x11 + "' (DISPLAY)";
    if (Set(named.x11) && Set(named.wayland)) why += " nor ";
    if (Set(named.wayland)) why += std::string("'") + named.wayland + "' (WAYLAND_DISPLAY)";
  } else {
    why = "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  }
  return why + "; --headless runs the game without one";
}

bool VideoDriverShowsWindow() {
  const auto fault =
      NoDisplayFault(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER") != nullptr,
                     {SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY")});
  if (fault) std::fprintf(stderr, "chroma-canon: %s\n", fault->c_str());
  return !fault;
}
