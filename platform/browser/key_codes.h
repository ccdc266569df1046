// The keyboard in the browser, by physical key (KeyboardEvent.code), so that
// players of every layout (AZERTY too) find the keys in the same places.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_map.h"

// The game key a physical key holds: "ArrowUp" and "Numpad8" hold UP,
// "KeyZ" holds Z, "ShiftLeft" SHIFT, ...; nothing for other keys.
std::optional<LogicalKey> LogicalKeyFromKeyCode(std::string_view code);

// Keys the page answers to itself: pause, quit from the pause.
bool IsPauseKeyCode(std::string_view code);
bool IsQuitFromPauseKeyCode(std::string_view code);
// F on the pause screen switches reduced flashing.
bool IsReduceFlashingKeyCode(std::string_view code);
