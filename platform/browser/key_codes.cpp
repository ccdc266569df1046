/*
 * One fixed table ties together a key's name, its scancode and the browser's code for it, and the
 * lookups search it from either side. Option parsing goes from a typed name to a scancode through
 * PageKeyNamed, and a code from the browser goes to the same scancode through ScancodeOfKeyCode,
 * so the two agree on a key because they read the same row. Nothing here changes at run time, so
 * the calls need no setup and may come in any order.
 */
#include "platform/browser/key_codes.h"

#include "platform/ascii_case.h"

namespace {

// SDL's names and scancodes (USB usage numbers) of the keys, with the page's
// code of the same physical key.
constexpr PageKey kPageKeys[] = {
    {"A", 4, "KeyA"},
    {"B", 5, "KeyB"},
    {"C", 6, "KeyC"},
    {"D", 7, "KeyD"},
    {"E", 8, "KeyE"},
    {"F", 9, "KeyF"},
    {"G", 10, "KeyG"},
    {"H", 11, "KeyH"},
    {"I", 12, "KeyI"},
    {"J", 13, "KeyJ"},
    {"K", 14, "KeyK"},
    {"L", 15, "KeyL"},
    {"M", 16, "KeyM"},
    {"N", 17, "KeyN"},
    {"O", 18, "KeyO"},
    {"P", 19, "KeyP"},
    {"Q", 20, "KeyQ"},
    {"R", 21, "KeyR"},
    {"S", 22, "KeyS"},
    {"T", 23, "KeyT"},
    {"U", 24, "KeyU"},
    {"V", 25, "KeyV"},
    {"W", 26, "KeyW"},
    {"X", 27, "KeyX"},
    {"Y", 28, "KeyY"},
    {"Z", 29, "KeyZ"},
    {"1", 30, "Digit1"},
    {"2", 31, "Digit2"},
    {"3", 32, "Digit3"},
    {"4", 33, "Digit4"},
    {"5", 34, "Digit5"},
    {"6", 35, "Digit6"},
    {"7", 36, "Digit7"},
    {"8", 37, "Digit8"},
    {"9", 38, "Digit9"},
    {"0", 39, "Digit0"},
    {"Return", 40, "Enter"},
    {"Escape", 41, "Escape"},
    {"Backspace", 42, "Backspace"},
    {"Tab", 43, "Tab"},
    {"Space", 44, "Space"},
    {"-", 45, "Minus"},
    {"=", 46, "Equal"},
    {"[", 47, "BracketLeft"},
    {"]", 48, "BracketRight"},
    {"\\", 49, "Backslash"},
    {";", 51, "Semicolon"},
    {"'", 52, "Quote"},
    {"`", 53, "Backquote"},
    {",", 54, "Comma"},
    {".", 55, "Period"},
    {"/", 56, "Slash"},
    {"CapsLock", 57, "CapsLock"},
    {"F1", 58, "F1"},
    {"F2", 59, "F2"},
    {"F3", 60, "F3"},
    {"F4", 61, "F4"},
    {"F5", 62, "F5"},
    {"F6", 63, "F6"},
    {"F7", 64, "F7"},
    {"F8", 65, "F8"},
    {"F9", 66, "F9"},
    {"F10", 67, "F10"},
    {"F11", 68, "F11"},
    {"F12", 69, "F12"},
    {"PrintScreen", 70, "PrintScreen"},
    {"ScrollLock", 71, "ScrollLock"},
    {"Pause", 72, "Pause"},
    {"Insert", 73, "Insert"},
    {"Home", 74, "Home"},
    {"PageUp", 75, "PageUp"},
    {"Delete", 76, "Delete"},
    {"End", 77, "End"},
    {"PageDown", 78, "PageDown"},
    {"Right", 79, "ArrowRight"},
    {"Left", 80, "ArrowLeft"},
    {"Down", 81, "ArrowDown"},
    {"Up", 82, "ArrowUp"},
    {"Numlock", 83, "NumLock"},
    {"Keypad /", 84, "NumpadDivide"},
    {"Keypad *", 85, "NumpadMultiply"},
    {"Keypad -", 86, "NumpadSubtract"},
    {"Keypad +", 87, "NumpadAdd"},
    {"Keypad Enter", 88, "NumpadEnter"},
    {"Keypad 1", 89, "Numpad1"},
    {"Keypad 2", 90, "Numpad2"},
    {"Keypad 3", 91, "Numpad3"},
    {"Keypad 4", 92, "Numpad4"},
    {"Keypad 5", 93, "Numpad5"},
    {"Keypad 6", 94, "Numpad6"},
    {"Keypad 7", 95, "Numpad7"},
    {"Keypad 8", 96, "Numpad8"},
    {"Keypad 9", 97, "Numpad9"},
    {"Keypad 0", 98, "Numpad0"},
    {"Keypad .", 99, "NumpadDecimal"},
    {"Application", 101, "ContextMenu"},
    {"Keypad =", 103, "NumpadEqual"},
    {"Left Ctrl", 224, "ControlLeft"},
    {"Left Shift", 225, "ShiftLeft"},
    {"Left Alt", 226, "AltLeft"},
    {"Left GUI", 227, "MetaLeft"},
    {"Right Ctrl", 228, "ControlRight"},
    {"Right Shift", 229, "ShiftRight"},
    {"Right Alt", 230, "AltRight"},
    {"Right GUI", 231, "MetaRight"},
};

}  // namespace

// The span views the constant table itself, which lives as long as the program, so callers may
// keep it.
std::span<const PageKey> PageKeys() {
  return kPageKeys;
}

// Walks the table from the top and stops at the first match. No two rows share a name, even with
// case ignored, so the order of rows does not affect the result.
std::optional<BoundKey> PageKeyNamed(std::string_view name) {
  for (const PageKey& key : kPageKeys) {
    // Hands back the table's spelling, not the caller's: "left ctrl" gives scancode 224 with the
    // name "Left Ctrl".
    if (SameIgnoringCase(key.name, name)) return BoundKey{key.scancode, key.name};
  }
  return std::nullopt;
}

// Unlike the lookup by name, this compares exactly, letter case included: "KeyA" gives 4, "keya"
// gives 0.
int ScancodeOfKeyCode(std::string_view code) {
  for (const PageKey& key : kPageKeys) {
    if (key.code == code) return key.scancode;
  }
  // No row has scancode 0, so 0 cannot be mistaken for a key.
  return 0;
}

// Tests the physical key directly, without the table or the player's bindings. On an AZERTY
// keyboard this is the key labelled A.
bool IsQuitFromPauseKeyCode(std::string_view code) {
  return code == "KeyQ";
}
