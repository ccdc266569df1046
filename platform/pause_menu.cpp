/*
 * Applies key presses to the menu's own copy of the volumes and builds the caption from that copy
 * and the current key bindings. KeyPressed moves the mark or changes the marked volume, and Lines
 * shows the result the next time it is called. The bindings are held by reference, so they must
 * outlive the menu.
 */
#include "platform/pause_menu.h"

#include <algorithm>

namespace {

std::string KeysLine(const KeyBindings& keys, KeyAction a, KeyAction b) {
  auto part = [&keys](KeyAction action) {
    std::string name(KeyActionName(action));
    // The shift is right for 'a' to 'z' only; any other character in an action's name would come
    // out as a different sign.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(c - 'a' + 'A'); });
    return name + ": " + keys.KeyText(action);
  };
  return part(a) + "     " + part(b);
}

}  // namespace

bool PauseMenu::KeyPressed(int scancode) {
  if (keys_.Is(KeyAction::kUp, scancode)) chosen_ = 0;
  if (keys_.Is(KeyAction::kDown, scancode)) chosen_ = 1;
  const int step = keys_.Is(KeyAction::kRight, scancode)  ? kStep
                   : keys_.Is(KeyAction::kLeft, scancode) ? -kStep
                                                          : 0;
  // Up and down end here: they move the mark but change no volume, so they return false.
  if (step == 0) return false;
  int& level = chosen_ == 0 ? levels_.musicVolume : levels_.effectsVolume;
  // From 95 a step right gives 100 and returns true; another stays at 100 and returns false.
  const int changed = std::clamp(level + step, 0, 100);
  if (changed == level) return false;
  level = changed;
  return true;
}

std::vector<CaptionLine> PauseMenu::Lines() const {
  auto volume = [this](int which, const char* name, int level) {
    const std::string text = std::string(name) + ": " + std::to_string(level);
    return chosen_ == which ? "> " + text + " <" : text;
  };
  // Shown beside both volumes; changing a level leaves the mute as it is.
  const std::string muted = levels_.mute ? " (MUTED)" : "";
  // The top of each line must clear the one above: the title, at size 8 and seven rows, fills 150
  // to 206.
  return {
      {"PAUSED", 8, 150},
      {keys_.KeyText(KeyAction::kPause) + " OR START: RESUME", 3, 240},
      {"Q OR BACK: QUIT", 3, 270},
      {KeysLine(keys_, KeyAction::kUp, KeyAction::kDown), 2, 326},
      {KeysLine(keys_, KeyAction::kLeft, KeyAction::kRight), 2, 348},
      {KeysLine(keys_, KeyAction::kFire, KeyAction::kBomb), 2, 370},
      {KeysLine(keys_, KeyAction::kSlow, KeyAction::kSkip), 2, 392},
      {volume(0, "MUSIC", levels_.musicVolume) + muted, 3, 450},
      {volume(1, "EFFECTS", levels_.effectsVolume) + muted, 3, 480},
      {"UP, DOWN: CHOOSE     LEFT, RIGHT: CHANGE", 2, 530},
  };
}
