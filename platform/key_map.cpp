/*
 * Translates keys between their names, scan codes and pad bits through one table. Lookups by name
 * or code scan it from the top; the others index it with the LogicalKey value, which is also the
 * key's bit in a held set.
 */
#include "platform/key_map.h"

#include <array>

#include "platform/kit.h"

namespace {

struct KeyInfo {
  std::string_view name;
  int dik[2];  // DirectInput codes, 0 when unused
  int padBit;
};

// Rows must stay in the order of LogicalKey, because a row's position is its key. SHIFT has no pad
// bit, so PadBitsFromKeys never reports it.
constexpr std::array<KeyInfo, kLogicalKeyCount> kKeys = {{
    {"UP", {dik::kUp, dik::kNumpad8}, pad::kUp},
    {"DOWN", {dik::kDown, dik::kNumpad2}, pad::kDown},
    {"LEFT", {dik::kLeft, dik::kNumpad4}, pad::kLeft},
    {"RIGHT", {dik::kRight, dik::kNumpad6}, pad::kRight},
    {"Z", {dik::kZ, 0}, pad::kShot},
    {"X", {dik::kX, 0}, pad::kBomb},
    {"C", {dik::kC, 0}, pad::kC},
    {"A", {dik::kA, 0}, pad::kA},
    {"S", {dik::kS, 0}, pad::kS},
    {"D", {dik::kD, 0}, pad::kD},
    {"Q", {dik::kQ, 0}, pad::kQ},
    {"W", {dik::kW, 0}, pad::kW},
    {"ESC", {dik::kEscape, 0}, pad::kEscape},
    {"SPACE", {dik::kSpace, 0}, pad::kSpace},
    {"SHIFT", {dik::kLeftShift, 0}, 0},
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
  // 0 fills the unused second slots, so without this test it would match the Z row.
  if (dikCode == 0) return std::nullopt;
  for (int i = 0; i < kLogicalKeyCount; ++i) {
    const KeyInfo& info = kKeys[static_cast<std::size_t>(i)];
    if (info.dik[0] == dikCode || info.dik[1] == dikCode) return static_cast<LogicalKey>(i);
  }
  return std::nullopt;
}

int PadBitsFromKeys(std::uint32_t held) {
  int bits = 0;
  for (int i = 0; i < kLogicalKeyCount; ++i) {
    // Held bits and pad bits differ: RIGHT and Z, 8 | 16 when held, become 4 | 16.
    if (held & (1u << i)) bits |= kKeys[static_cast<std::size_t>(i)].padBit;
  }
  return bits;
}
