// The keyboard in the browser, by physical key (KeyboardEvent.code), so that
// players of every layout (AZERTY too) find the keys in the same places. The
// keys are named as the window names them (SDL's names), so that --keys and
// the page's keys= take the same values.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/key_bindings.h"

struct PageKey {
  const char* name;  // SDL's name of the key
  int scancode;      // SDL's scancode
  const char* code;  // KeyboardEvent.code
};

// Every key of a standard keyboard the page knows.
std::span<const PageKey> PageKeys();

// The key of this SDL name (letter case does not matter), as SDL spells it;
// nothing for a name the page does not know.
std::optional<BoundKey> PageKeyNamed(std::string_view name);

// The scancode of a physical key, 0 for a key the page does not know.
int ScancodeOfKeyCode(std::string_view code);

// Q quits while paused, as in the window.
bool IsQuitFromPauseKeyCode(std::string_view code);
