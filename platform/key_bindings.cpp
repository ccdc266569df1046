/*
 * Turns ACTION=KEY text into a list of keys for each action, and answers from those lists which
 * logical keys a scancode holds. Parse works on a copy and replaces the current bindings only
 * after the whole text has passed, so a fault leaves them as they were. Lookups ask the actions
 * first and fall back to a key's own meaning only when no action has it.
 */
#include "platform/key_bindings.h"

#include <cctype>

namespace {

// In the order of KeyAction: ActionNamed casts a position here back to the action, and
// KeyActionName indexes by it.
constexpr std::array<std::string_view, kKeyActionCount> kActionNames = {
    "up", "down", "left", "right", "fire", "bomb", "slow", "pause", "skip"};

// The keys that keep a meaning of their own whatever the actions are.
struct ReservedKey {
  int scancode;
  const char* why;
};
// Parse refuses these by scancode, whatever action asks for them.
constexpr ReservedKey kReserved[] = {
    {scancode::kSpace, "toggles endless lives on the title"},
    {scancode::kQ, "quits from the pause"},
    {scancode::kF11, "switches full screen"},
};

// Keys that hold their own logical key while no action takes them.
struct OwnKey {
  int scancode;
  LogicalKey key;
};
// Unless it is reserved, a key here can be given to an action and then loses its own meaning:
// after fire=A, the A key holds Z and no longer A.
constexpr OwnKey kOwnKeys[] = {
    {scancode::kC, LogicalKey::kC},         {scancode::kA, LogicalKey::kA},
    {scancode::kS, LogicalKey::kS},         {scancode::kD, LogicalKey::kD},
    {scancode::kQ, LogicalKey::kQ},         {scancode::kW, LogicalKey::kW},
    {scancode::kSpace, LogicalKey::kSpace},
};

std::size_t Index(KeyAction action) {
  return static_cast<std::size_t>(action);
}

std::optional<KeyAction> ActionNamed(std::string_view name) {
  for (int i = 0; i < kKeyActionCount; ++i) {
    if (kActionNames[static_cast<std::size_t>(i)] == name) return static_cast<KeyAction>(i);
  }
  return std::nullopt;
}

std::string ActionList() {
  std::string list;
  for (const std::string_view name : kActionNames) {
    list += list.empty() ? "" : ", ";
    list += name;
  }
  return list;
}

// A comma that starts the next ACTION=: a key's own name may be "," or end in
// one ("Keypad ,"), and may hold "=".
bool IsSeparator(std::string_view text, std::size_t at) {
  if (text[at] != ',') return false;
  // In "up=,,down=J" the first comma is followed by another comma, so it belongs to the key's
  // name; the second is followed by "down=", so it separates. The pairs are "up=," and "down=J".
  std::size_t i = at + 1;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
  return i > at + 1 && i < text.size() && text[i] == '=';
}

std::vector<std::string_view> SplitPairs(std::string_view text) {
  std::vector<std::string_view> pairs;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsSeparator(text, i)) {
      pairs.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest is a pair even when no separator was found. A trailing comma stays in it, so "up=J,"
  // asks for a key named "J,".
  pairs.push_back(text.substr(start));
  return pairs;
}

// Two actions may share a key only when they hold the same logical key:
// slow and skip, which are one key of the game.
bool MayShare(KeyAction a, KeyAction b) {
  // Pause holds no logical key and so shares with nothing; the first test keeps two empty results
  // from counting as equal.
  return LogicalKeyOf(a) && LogicalKeyOf(a) == LogicalKeyOf(b);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view KeyActionName(KeyAction action) {
  return kActionNames[Index(action)];
}

std::optional<LogicalKey> LogicalKeyOf(KeyAction action) {
  switch (action) {
    case KeyAction::kUp:
      return LogicalKey::kUp;
    case KeyAction::kDown:
      return LogicalKey::kDown;
    case KeyAction::kLeft:
      return LogicalKey::kLeft;
    case KeyAction::kRight:
      return LogicalKey::kRight;
    case KeyAction::kFire:
      return LogicalKey::kZ;
    case KeyAction::kBomb:
      return LogicalKey::kX;
    case KeyAction::kSlow:
    case KeyAction::kSkip:
      return LogicalKey::kShift;
    default:
      return std::nullopt;
  }
}

KeyBindings::KeyBindings() {
  auto set = [this](KeyAction action, std::vector<BoundKey> keys) {
    keys_[Index(action)] = std::move(keys);
  };
  set(KeyAction::kUp, {{scancode::kUp, "Up"}, {scancode::kKeypad8, "Keypad 8"}});
  set(KeyAction::kDown, {{scancode::kDown, "Down"}, {scancode::kKeypad2, "Keypad 2"}});
  set(KeyAction::kLeft, {{scancode::kLeft, "Left"}, {scancode::kKeypad4, "Keypad 4"}});
  set(KeyAction::kRight, {{scancode::kRight, "Right"}, {scancode::kKeypad6, "Keypad 6"}});
  set(KeyAction::kFire, {{scancode::kZ, "Z"}});
  set(KeyAction::kBomb, {{scancode::kX, "X"}});
  set(KeyAction::kSlow, {{scancode::kLeftShift, "Left Shift"}});
  set(KeyAction::kPause, {{scancode::kEscape, "Escape"}, {scancode::kP, "P"}});
  set(KeyAction::kSkip, {{scancode::kLeftShift, "Left Shift"}});
}

bool KeyBindings::Parse(std::string_view option, std::string_view text, KeyNamed lookup,
                        std::string& error) {
  const std::string label(option);
  // SplitPairs would return one empty pair here, and the message would then quote nothing.
  if (text.empty()) {
    error = label + " needs ACTION=KEY pairs joined by commas, not an empty value";
    return false;
  }
  std::array<bool, kKeyActionCount> given{};
  // Starts from the bindings as they stand, so a later call builds on an earlier one, while
  // `given` covers this call alone.
  KeyBindings chosen = *this;
  for (const std::string_view pair : SplitPairs(text)) {
    // The first '=' divides the pair, so "fire==" binds fire to the key named "=".
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == pair.size()) {
      error = label + " needs ACTION=KEY, not '" + std::string(pair) + "'";
      return false;
    }
    const std::string_view actionName = pair.substr(0, eq);
    const std::string_view keyName = pair.substr(eq + 1);
    const auto action = ActionNamed(actionName);
    if (!action) {
      error = label + ": unknown action '" + std::string(actionName) +
              "' (actions: " + ActionList() + ")";
      return false;
    }
    if (given[Index(*action)]) {
      error = label + ": " + std::string(actionName) + " is given twice";
      return false;
    }
    given[Index(*action)] = true;
    // A lookup that passes the name on as a C string would stop at a NUL and take "J\0x" for J, so
    // such names are refused beforehand.
    const auto key = keyName.find('\0') == std::string_view::npos ? lookup(keyName) : std::nullopt;
    if (!key) {
      error = label + ": unknown key '" + std::string(keyName) + "' for " +
              std::string(actionName) +
              " (keys as SDL names them: J, Return, Left Shift, Keypad 5)";
      return false;
    }
    for (const ReservedKey& reserved : kReserved) {
      if (reserved.scancode == key->scancode) {
        error = label + ": " + key->name + " cannot be " + std::string(actionName) + ": it " +
                reserved.why;
        return false;
      }
    }
    // The one key replaces the action's whole list: up=J drops both Up and Keypad 8.
    chosen.keys_[Index(*action)] = {*key};
  }
  // One key, one action; a default that stays counts as given.
  for (int a = 0; a < kKeyActionCount; ++a) {
    // Checked on the finished set and not pair by pair, so that a swap passes: in "fire=X,bomb=Z"
    // X still belongs to bomb when fire is read, but no longer at the end.
    for (int b = a + 1; b < kKeyActionCount; ++b) {
      const auto first = static_cast<KeyAction>(a);
      const auto second = static_cast<KeyAction>(b);
      if (MayShare(first, second)) continue;
      for (const BoundKey& key : chosen.KeysFor(first)) {
        if (!chosen.Is(second, key.scancode)) continue;
        const bool bothGiven = given[Index(first)] && given[Index(second)];
        // The action that still has its earlier keys, used only when the other one alone was
        // given. With just fire=X, bomb is the one kept, and the message says that X is bomb's key
        // unless bomb is given another.
        const KeyAction kept = given[Index(first)] ? second : first;
        error = label + ": " + key.name + " is given to both " + std::string(KeyActionName(first)) +
                " and " + std::string(KeyActionName(second));
        if (!bothGiven) {
          error += " (" + key.name + " is " + std::string(KeyActionName(kept)) + "'s key unless " +
                   std::string(KeyActionName(kept)) + " is given another)";
        }
        return false;
      }
    }
  }
  *this = std::move(chosen);
  return true;
}

bool KeyBindings::Is(KeyAction action, int scancode) const {
  for (const BoundKey& key : KeysFor(action)) {
    if (key.scancode == scancode) return true;
  }
  return false;
}

std::uint32_t KeyBindings::LogicalKeysOf(int scancode) const {
  std::uint32_t held = 0;
  // Kept apart from `held` because a pause key is taken yet holds no logical key: after pause=C,
  // the C key gives 0 and not its own bit.
  bool taken = false;
  for (int a = 0; a < kKeyActionCount; ++a) {
    const auto action = static_cast<KeyAction>(a);
    if (!Is(action, scancode)) continue;
    taken = true;
    if (const auto key = LogicalKeyOf(action)) held |= KeyBit(*key);
  }
  if (taken) return held;
  for (const OwnKey& own : kOwnKeys) {
    if (own.scancode == scancode) return KeyBit(own.key);
  }
  return 0;
}

// Collects the scancodes of all actions and own keys, then asks LogicalKeysOf about each, so the
// table cannot disagree with single lookups. The defaults give 18 entries: eight steering keys, Z,
// X, Left Shift and the seven own keys.
std::vector<std::pair<int, std::uint32_t>> KeyBindings::HeldKeyTable() const {
  std::vector<int> codes;
  for (const auto& keys : keys_) {
    for (const BoundKey& key : keys) codes.push_back(key.scancode);
  }
  for (const OwnKey& own : kOwnKeys) codes.push_back(own.scancode);
  std::vector<std::pair<int, std::uint32_t>> table;
  for (const int code : codes) {
    const std::uint32_t held = LogicalKeysOf(code);
    bool listed = false;
    for (const auto& [listedCode, bits] : table) listed = listed || listedCode == code;
    // Escape and P hold nothing by default and are left out. Left Shift is collected twice, for
    // slow and skip, but listed once.
    if (held != 0 && !listed) table.emplace_back(code, held);
  }
  return table;
}

std::string KeyBindings::KeyText(KeyAction action) const {
  std::string text;
  for (const BoundKey& key : KeysFor(action)) {
    text += text.empty() ? "" : ", ";
    text += Upper(key.name);
  }
  return text;
}
