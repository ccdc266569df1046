/*
 * Resolves a key name to a scancode through SDL's own name table.
 */
#include "platform/window/keyboard_scancodes.h"

#include <SDL2/SDL_keyboard.h>

#include <string>

std::optional<BoundKey> SdlKeyNamed(std::string_view name) {
  // A view may lack the terminating null that SDL reads up to.
  const std::string text(name);
  const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return BoundKey{static_cast<int>(code), SDL_GetScancodeName(code)};
}
