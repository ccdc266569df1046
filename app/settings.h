// How this run looks and sounds, chosen on the command line or in the page's
// address and read by the game and the kit. No setting changes what happens
// in a game: a recording replays the same whichever are on.
#pragma once

struct GameSettings {
  int volume = 100;         // every sound, 0 to 100
  int musicVolume = 100;    // the music (sounds played looping), 0 to 100 of volume
  int effectsVolume = 100;  // the effects (sounds played once), 0 to 100 of volume
  bool mute = false;
};

// The mixer's level of the music and of the effects, 0 to `full`.
inline int MusicLevel(const GameSettings& s, int full) {
  return s.mute ? 0 : s.volume * s.musicVolume * full / 10000;
}
inline int EffectsLevel(const GameSettings& s, int full) {
  return s.mute ? 0 : s.volume * s.effectsVolume * full / 10000;
}
