// The keys the game reads, as one set of logical keys shared by the keyboard,
// the game controller, input scripts and recordings.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class LogicalKey : int {
  kUp,
  kDown,
  kLeft,
  kRight,
  kZ,
  kX,
  kC,
  kA,
  kS,
  kD,
  kQ,
  kW,
  kEscape,
  kSpace,
  kShift,
  kCount
};

constexpr int kLogicalKeyCount = static_cast<int>(LogicalKey::kCount);

constexpr std::uint32_t KeyBit(LogicalKey key) {
  return 1u << static_cast<int>(key);
}

// Name used by input scripts ("UP", "SHIFT", ...).
std::string_view LogicalKeyName(LogicalKey key);
std::optional<LogicalKey> LogicalKeyFromName(std::string_view name);

// A DirectInput scan code as the game passes it to KitKeyDown; the numpad's
// 2/4/6/8 steer like the arrows. Unknown codes give nothing.
std::optional<LogicalKey> LogicalKeyFromScanCode(int dikCode);

// KitPadState bits for a set of held logical keys.
int PadBitsFromKeys(std::uint32_t held);
