#include "platform/key_map.h"

#include <SDL2/SDL_scancode.h>

#include <array>

#include "platform/kit.h"

namespace {

struct KeyInfo {
  std::string_view name;
  int dik[2];           // DirectInput codes, 0 when unused
  SDL_Scancode sdl[2];  // SDL scancodes, SDL_SCANCODE_UNKNOWN when unused
  int padBit;
};

constexpr SDL_Scancode kNone = SDL_SCANCODE_UNKNOWN;

constexpr std::array<KeyInfo, kLogicalKeyCount> kKeys = {{
    {"UP", {dik::kUp, dik::kNumpad8}, {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8}, pad::kUp},
    {"DOWN", {dik::kDown, dik::kNumpad2}, {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2}, pad::kDown},
    {"LEFT", {dik::kLeft, dik::kNumpad4}, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4}, pad::kLeft},
    {"RIGHT", {dik::kRight, dik::kNumpad6}, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6}, pad::kRight},
    {"Z", {dik::kZ, 0}, {SDL_SCANCODE_Z, kNone}, pad::kShot},
    {"X", {dik::kX, 0}, {SDL_SCANCODE_X, kNone}, pad::kBomb},
    {"C", {dik::kC, 0}, {SDL_SCANCODE_C, kNone}, pad::kC},
    {"A", {dik::kA, 0}, {SDL_SCANCODE_A, kNone}, pad::kA},
    {"S", {dik::kS, 0}, {SDL_SCANCODE_S, kNone}, pad::kS},
    {"D", {dik::kD, 0}, {SDL_SCANCODE_D, kNone}, pad::kD},
    {"Q", {dik::kQ, 0}, {SDL_SCANCODE_Q, kNone}, pad::kQ},
    {"W", {dik::kW, 0}, {SDL_SCANCODE_W, kNone}, pad::kW},
    {"ESC", {dik::kEscape, 0}, {SDL_SCANCODE_ESCAPE, kNone}, pad::kEscape},
    {"SPACE", {dik::kSpace, 0}, {SDL_SCANCODE_SPACE, kNone}, pad::kSpace},
    {"SHIFT", {dik::kLeftShift, 0}, {SDL_SCANCODE_LSHIFT, kNone}, 0},
}};

const KeyInfo& Info(LogicalKey key) {
  return kKeys[static_cast<std::size_t>(key)];
}

}  // namespace

std::string_view LogicalKeyName(LogicalKey key) {
  return Info(key).name;
}

std::optional<LogicalKey> LogicalKeyFromName(std::string_view name) {
  for (int i = 0; i < kLogicalKeyCount; ++i) {
    if (kKeys[static_cast<std::size_t>(i)].name == name) return static_cast<LogicalKey>(i);
  }
  return std::nullopt;
}

std::optional<LogicalKey> LogicalKeyFromScanCode(int dikCode) {
  if (dikCode == 0) return std::nullopt;
  for (int i = 0; i < kLogicalKeyCount; ++i) {
    const KeyInfo& info = kKeys[static_cast<std::size_t>(i)];
    if (info.dik[0] == dikCode || info.dik[1] == dikCode) return static_cast<LogicalKey>(i);
  }
  return std::nullopt;
}

int SdlScancodesFor(LogicalKey key, int out[2]) {
  int count = 0;
  for (SDL_Scancode code : Info(key).sdl) {
    if (code != kNone) out[count++] = static_cast<int>(code);
  }
  return count;
}

int PadBitsFromKeys(std::uint32_t held) {
  int bits = 0;
  for (int i = 0; i < kLogicalKeyCount; ++i) {
    if (held & (1u << i)) bits |= kKeys[static_cast<std::size_t>(i)].padBit;
  }
  return bits;
}
