// How this run looks and sounds, chosen on the command line or in the page's
// address and read by the game and the kit. No setting changes what happens
// in a game: a recording replays the same whichever are on.
#pragma once

struct GameSettings {
  int volume = 100;  // every sound, 0 to 100
  bool mute = false;
  // Large areas of the picture that would change back and forth more than
  // three times a second are drawn calmer (stage/flash_calm.h).
  bool reduceFlashing = false;
};
