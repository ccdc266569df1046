// The window's keyboard: the SDL scancodes that hold each logical key.
#include "platform/window/keyboard_scancodes.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace {

// Marks an unused second slot in the table. SdlScancodesFor drops it, so callers get only codes of
// real keys.
constexpr SDL_Scancode kNone = SDL_SCANCODE_UNKNOWN;

// In LogicalKey order.
constexpr std::array<std::array<SDL_Scancode, 2>, kLogicalKeyCount> kScancodes = {{
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6},
    {SDL_SCANCODE_Z, kNone},
    {SDL_SCANCODE_X, kNone},
    {SDL_SCANCODE_C, kNone},
    {SDL_SCANCODE_A, kNone},
    {SDL_SCANCODE_S, kNone},
    {SDL_SCANCODE_D, kNone},
    {SDL_SCANCODE_Q, kNone},
    {SDL_SCANCODE_W, kNone},
    {SDL_SCANCODE_ESCAPE, kNone},
    {SDL_SCANCODE_SPACE, kNone},
    {SDL_SCANCODE_LSHIFT, kNone},
}};

}  // namespace

// The key indexes the table unchecked, so it must be below kLogicalKeyCount. A row such as Z with
// kNone returns 1 and leaves out[1] unwritten, so read no further than the count.
int SdlScancodesFor(LogicalKey key, int out[2]) {
  int count = 0;
  for (SDL_Scancode code : kScancodes[static_cast<std::size_t>(key)]) {
    if (code != kNone) out[count++] = static_cast<int>(code);
  }
  return count;
}
