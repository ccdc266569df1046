// What the pause screen says and lets the player change, shared by the window
// and the page: the keys in force and the music and effect volumes, which the
// player chooses with up and down and changes with left and right for the
// rest of the run.
#pragma once

#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/key_bindings.h"

struct CaptionLine {
  std::string text;  // capital letters, digits and the key names' signs
  int size;          // each letter pixel a size x size square
  int y;             // top, in the game's 1024 x 768 screen
};

class PauseMenu {
 public:
  // A volume step of the left and right keys.
  static constexpr int kStep = 10;
  // The dark band behind the caption, top and height.
  static constexpr int kBandTop = 110;
  static constexpr int kBandHeight = 480;

  PauseMenu(const KeyBindings& keys, const GameSettings& levels) : keys_(keys), levels_(levels) {}

  // A key pressed while paused; true when a volume changed.
  bool KeyPressed(int scancode);
  const GameSettings& Levels() const { return levels_; }
  // Which volume the left and right keys change: 0 music, 1 effects.
  int Chosen() const { return chosen_; }

  std::vector<CaptionLine> Lines() const;

 private:
  const KeyBindings& keys_;
  GameSettings levels_;
  int chosen_ = 0;
};
