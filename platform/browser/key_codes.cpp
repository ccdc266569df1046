#include "platform/browser/key_codes.h"

namespace {

struct CodeKey {
  std::string_view code;
  LogicalKey key;
};

constexpr CodeKey kCodeKeys[] = {
    {"ArrowUp", LogicalKey::kUp},       {"Numpad8", LogicalKey::kUp},
    {"ArrowDown", LogicalKey::kDown},   {"Numpad2", LogicalKey::kDown},
    {"ArrowLeft", LogicalKey::kLeft},   {"Numpad4", LogicalKey::kLeft},
    {"ArrowRight", LogicalKey::kRight}, {"Numpad6", LogicalKey::kRight},
    {"KeyZ", LogicalKey::kZ},           {"KeyX", LogicalKey::kX},
    {"KeyC", LogicalKey::kC},           {"KeyA", LogicalKey::kA},
    {"KeyS", LogicalKey::kS},           {"KeyD", LogicalKey::kD},
    {"KeyQ", LogicalKey::kQ},           {"KeyW", LogicalKey::kW},
    {"Escape", LogicalKey::kEscape},    {"Space", LogicalKey::kSpace},
    {"ShiftLeft", LogicalKey::kShift},
};

}  // namespace

std::optional<LogicalKey> LogicalKeyFromKeyCode(std::string_view code) {
  for (const CodeKey& ck : kCodeKeys) {
    if (ck.code == code) return ck.key;
  }
  return std::nullopt;
}

bool IsPauseKeyCode(std::string_view code) {
  return code == "Escape" || code == "KeyP";
}

bool IsQuitFromPauseKeyCode(std::string_view code) {
  return code == "KeyQ";
}

bool IsReduceFlashingKeyCode(std::string_view code) {
  return code == "KeyF";
}
