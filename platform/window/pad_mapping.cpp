/*
 * Turns a controller's buttons, left stick and triggers into one mask of logical keys, and feeds
 * SDL extra controller mappings from a text file. The loading is split around SDL's start:
 * TakePadMappingFile settles the path and clears SDL's own setting beforehand, and
 * AddPadMappingsFrom reads that path once controller support runs. Nothing is remembered here
 * between the two calls, so the caller carries the path across.
 */
#include "platform/window/pad_mapping.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/key_map.h"
#include "platform/message_text.h"
#include "platform/pad_mapping_file.h"
#include "platform/regular_file.h"

namespace {

constexpr int kStickDeadZone = 8000;    // of 32767
constexpr int kTriggerPressed = 16000;  // of 32767: half way down

struct ButtonKey {
  SDL_GameControllerButton button;
  LogicalKey key;
};

// Several buttons may share a key: the bits are ORed, so Shift stays held until the last of them
// is released.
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
  // diagonal holds two keys: sx 9000 with sy -9000 gives right and up, while exactly 8000 gives
  // nothing.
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
  // A variable that is set but empty counts as unset, which falls through to HOME.
  if (xdg && *xdg) return (fs::path(xdg) / "chroma-canon" / "gamecontrollerdb.txt").string();
  const char* home = std::getenv("HOME");
  if (home && *home) {
    return (fs::path(home) / ".config" / "chroma-canon" / "gamecontrollerdb.txt").string();
  }
  return "";
}

std::string TakePadMappingFile() {
  std::string file = PlayerPadMappingFile();
  if (const char* named = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); named && *named) {
    // Copied into the string before the unsetenv below, which may invalidate the pointer from
    // getenv.
    file = named;
  }
  ::unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
  SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
  return file;
}

void AddPadMappingsFrom(const std::string& file) {
  if (file.empty()) return;
  std::string text;
  if (const auto fault =
          ReadRegularFile(file, kMaxPadMappingFileBytes, "a controller mapping file", text)) {
    // No file of their own is the usual case, and nothing to say.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file))) {
      // Only the default path may be missing in silence. A dangling link there is still reported,
      // since symlink_status looks at the link itself.
      if (file == PlayerPadMappingFile()) return;
    }
    std::fprintf(stderr, "chroma-canon: %s: %s; its controller mappings are not used\n",
                 EscapeControlBytes(file).c_str(), fault->c_str());
    return;
  }
  const PadMappingLines lines = ReadPadMappingLines(text, SDL_GetPlatform());
  std::size_t refused = 0;
  for (const std::string& mapping : lines.mappings) {
    // SDL returns 1 for a mapping added and 0 for one updated, so only a negative result is a
    // refusal.
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) ++refused;
  }
  std::string skipped = DescribeSkippedPadMappings(lines);
  if (refused != 0) {
    skipped += (skipped.empty() ? "" : ", ") + std::to_string(refused) + " refused by SDL";
  }
  if (!skipped.empty()) {
    std::fprintf(stderr, "chroma-canon: %s: skipped %s\n", EscapeControlBytes(file).c_str(),
                 skipped.c_str());
  }
}
