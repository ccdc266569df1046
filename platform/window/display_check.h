// The window build needs a screen. Without one SDL falls back to an
// off-screen video driver: a window nobody sees, running for ever.
#pragma once

#include <optional>
#include <string>

// The displays the environment names (DISPLAY, WAYLAND_DISPLAY); null or
// empty when unset.
struct NamedDisplays {
  const char* x11 = nullptr;
  const char* wayland = nullptr;
};

// Why the started video driver shows nothing the player can see, or nothing
// when it does: no display named, or the named one could not be opened. A
// driver the player chose with SDL_VIDEODRIVER is trusted.
std::optional<std::string> NoDisplayFault(const char* videoDriver, bool driverChosenByPlayer,
                                          NamedDisplays named = {});

// For the window build, after SDL's video has started: false, said on
// standard error, when the window would show nothing.
bool VideoDriverShowsWindow();
