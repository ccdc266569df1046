/*
 * Turns the state of a controller into a bit mask of logical keys and points SDL at the player's
 * own mapping file. KeysHeldOnPad reads the pad afresh on each call and joins buttons, left stick
 * and triggers with OR, so several inputs can hold one key and letting go of one does not release
 * it. UsePlayerPadMappings only leaves SDL a hint, which takes effect when controller support
 * starts.
 */
#include "platform/pad_mapping.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/key_map.h"

namespace {

constexpr int kStickDeadZone = 8000;    // of 32767
constexpr int kTriggerPressed = 16000;  // of 32767: half way down

struct ButtonKey {
  SDL_GameControllerButton button;
  LogicalKey key;
};

constexpr ButtonKey kButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, LogicalKey::kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, LogicalKey::kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, LogicalKey::kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, LogicalKey::kRight},
    {SDL_CONTROLLER_BUTTON_A, LogicalKey::kZ},
    {SDL_CONTROLLER_BUTTON_B, LogicalKey::kX},
    {SDL_CONTROLLER_BUTTON_X, LogicalKey::kShift},
    {SDL_CONTROLLER_BUTTON_Y, LogicalKey::kSpace},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, LogicalKey::kShift},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, LogicalKey::kShift},
};

}  // namespace

std::uint32_t KeysHeldOnPad(SDL_GameController* pad) {
  std::uint32_t keys = 0;
  for (const ButtonKey& bk : kButtonKeys) {
    if (SDL_GameControllerGetButton(pad, bk.button)) keys |= KeyBit(bk.key);
  }
  const int sx = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int sy = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  // SDL's vertical axis grows downwards, so negative is up. The axes are tested apart, so a
  // diagonal holds two arrows: (9000, -9000) gives right and up, while (8000, 0) still counts as
  // rest.
  if (sy < -kStickDeadZone) keys |= KeyBit(LogicalKey::kUp);
  if (sy > kStickDeadZone) keys |= KeyBit(LogicalKey::kDown);
  if (sx < -kStickDeadZone) keys |= KeyBit(LogicalKey::kLeft);
  if (sx > kStickDeadZone) keys |= KeyBit(LogicalKey::kRight);
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed ||
      SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed) {
    keys |= KeyBit(LogicalKey::kShift);
  }
  return keys;
}

std::string PlayerPadMappingFile() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A variable that is set but empty counts as unset; used as it is, it would give a path relative
  // to the working directory.
  if (xdg && *xdg) return (fs::path(xdg) / "chroma-canon" / "gamecontrollerdb.txt").string();
  const char* home = std::getenv("HOME");
  if (home && *home) {
    return (fs::path(home) / ".config" / "chroma-canon" / "gamecontrollerdb.txt").string();
  }
  return "";
}

void UsePlayerPadMappings() {
  const std::string file = PlayerPadMappingFile();
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
  // SDL_SetHint() has normal priority, so it does not override an environment variable of the
  // hint's name.
  SDL_SetHint(SDL_HINT_GAMECONTROLLERCONFIG_FILE, file.c_str());
}
