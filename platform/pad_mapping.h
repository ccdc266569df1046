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

// Has SDL read that file, if there is one, when it starts its game controller
// support, so that pads plugged in before the game started are found too.
// Call before SDL_Init. A file named in SDL_GAMECONTROLLERCONFIG_FILE wins.
void UsePlayerPadMappings();
