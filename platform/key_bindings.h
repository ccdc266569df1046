// Which keyboard keys do what: the player's actions and the keys that hold
// them, the defaults or chosen with --keys (keys= in the page's address).
// Keys are named as SDL names them and kept as SDL scancodes (USB usage
// numbers), which the window reads directly and the page maps to its own key
// codes. Every action holds a logical key, so input scripts and recordings
// stay the same whichever keys play.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_map.h"

enum class KeyAction : int {
  kUp,
  kDown,
  kLeft,
  kRight,
  kFire,
  kBomb,
  kSlow,
  kPause,
  kSkip,
  kCount
};

constexpr int kKeyActionCount = static_cast<int>(KeyAction::kCount);

// The action's name in --keys ("up", "fire", ...).
std::string_view KeyActionName(KeyAction action);

// The scancodes the game's own keys have.
namespace scancode {
enum : int {
  kA = 4,
  kC = 6,
  kD = 7,
  kP = 19,
  kQ = 20,
  kS = 22,
  kW = 26,
  kX = 27,
  kZ = 29,
  kEscape = 41,
  kSpace = 44,
  kF11 = 68,
  kRight = 79,
  kLeft = 80,
  kDown = 81,
  kUp = 82,
  kKeypad2 = 90,
  kKeypad4 = 92,
  kKeypad6 = 94,
  kKeypad8 = 96,
  kLeftShift = 225,
};
}  // namespace scancode

struct BoundKey {
  int scancode = 0;
  std::string name;  // as SDL names it: "Left Shift", "Keypad 8", "J"
};

// Finds a key by its name, as SDL_GetScancodeFromName does; nothing for a
// name it does not know.
using KeyNamed = std::optional<BoundKey> (*)(std::string_view name);

class KeyBindings {
 public:
  // Today's keys: the arrows or numpad 8/2/4/6 steer, Z fires, X bombs, left
  // Shift slows and skips the opening, Esc or P pause.
  KeyBindings();

  // Reads "ACTION=KEY,ACTION=KEY..." over the defaults: each action named
  // takes the one key given instead of its default keys. On a fault returns
  // false and says why in `error`, starting with `option`.
  bool Parse(std::string_view option, std::string_view text, KeyNamed lookup, std::string& error);

  const std::vector<BoundKey>& KeysFor(KeyAction action) const {
    return keys_[static_cast<std::size_t>(action)];
  }
  // The logical keys one keyboard key holds: its action's, or for the
  // letters that no action takes (A, C, D, S, W, Q) and Space, their own.
  std::uint32_t LogicalKeysOf(int scancode) const;
  bool Is(KeyAction action, int scancode) const;
  // Every key that holds a logical key, with what it holds.
  std::vector<std::pair<int, std::uint32_t>> HeldKeyTable() const;

  // The keys of an action for the pause screen: "UP, KEYPAD 8".
  std::string KeyText(KeyAction action) const;

 private:
  std::array<std::vector<BoundKey>, kKeyActionCount> keys_;
};

// The logical key an action holds; pause holds none (the kits answer it).
std::optional<LogicalKey> LogicalKeyOf(KeyAction action);
