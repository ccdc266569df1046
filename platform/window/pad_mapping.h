// The game controller: which of the game's keys each button and stick holds,
// and the player's own controller mappings for pads SDL does not know.
#pragma once

#include <SDL2/SDL_gamecontroller.h>

#include <cstdint>
#include <string>

// Logical keys held on the pad (bit i = LogicalKey i):
//   left stick or d-pad   arrows
//   A (south)             Z: fire, choose
//   B (east)              X: bomb
//   X (west)              Shift: skip the opening
//   Y (north)             Space: endless lives on the title
//   shoulders, triggers   Shift: slow movement with the hit mark
// Start pauses (handled by the window, not a game key).
std::uint32_t KeysHeldOnPad(SDL_GameController* pad);

// Buttons the pause screen answers to.
constexpr bool IsPauseButton(int button) {
  return button == SDL_CONTROLLER_BUTTON_START;
}
constexpr bool IsQuitFromPauseButton(int button) {
  return button == SDL_CONTROLLER_BUTTON_BACK;
}

// Where the player's own gamecontrollerdb.txt is looked for:
// $XDG_CONFIG_HOME/chroma-canon/gamecontrollerdb.txt, or
// ~/.config/chroma-canon/gamecontrollerdb.txt when XDG_CONFIG_HOME is unset.
// Empty when neither variable is set.
std::string PlayerPadMappingFile();

// The mapping file the game reads: the one named in the environment variable
// SDL_GAMECONTROLLERCONFIG_FILE when it is set, else PlayerPadMappingFile().
// Keeps SDL from reading that file itself when its game controller support
// starts (it would read a named pipe or a huge file without bound). Call
// before SDL_Init.
std::string TakePadMappingFile();

// Reads the file (a regular file of at most kMaxPadMappingFileBytes) and hands
// its mappings for this system to SDL, once each pad; says on standard error
// what it skipped and why. Call after SDL's game controller support started:
// pads already plugged in and now known are then announced as added.
void AddPadMappingsFrom(const std::string& file);
