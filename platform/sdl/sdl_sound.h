// The window's sounds over SDL_mixer. How a sound is kept follows how the game
// plays it: a looping play (the music) streams the file from disk as the one
// music, a single play decodes the file once into memory and can overlap
// itself on the effect channels without touching the music.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"

class SdlSound {
 public:
  SdlSound() = default;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  ~SdlSound() { Close(); }

  // Opens the sound device; without one (or headless) the dummy driver is
  // used so that files are still opened and checked.
  void Open(bool headless, const GameSettings& levels);
  // The music (looping plays) and the effects (single plays) at these levels
  // from now on, playing sounds too.
  void SetLevels(const GameSettings& levels);
  void Close();

  // Reads the file once into memory and opens it as a stream, which checks it
  // and measures its length without decoding it; -1, said on standard error
  // with the file's name, when it cannot be read or lasts longer than any
  // sound of the game may (kMaxSoundSeconds). Nothing is read from the file
  // after this, so a file changed or swapped while the game runs cannot hold
  // it up. With `warm`, a sound short enough to be played once (an effect,
  // kMaxEffectSeconds) is decoded now rather than at its first play, in the
  // middle of the game; this only moves the decoding earlier, how the sound
  // plays stays with Play.
  int Load(const std::string& hostPath, bool warm);
  // mode 3 loops as music, anything else plays once as an effect. A sound
  // longer than kMaxEffectSeconds is never decoded whole: played once, it is
  // skipped, said once on standard error.
  void Play(int sound, int mode);
  void Stop(int sound);
  // Holds every playing sound where it is, and lets it go on.
  void PauseAll();
  void ResumeAll();

  // For tests: whether the sound has been decoded into memory.
  bool Decoded(int sound) const;

  // The game's effects last at most 3 s, its jingles at most 12 s and its
  // tunes at most 90 s; a sound decoded whole costs 176 kB a second.
  static constexpr double kMaxEffectSeconds = 30.0;
  static constexpr double kMaxSoundSeconds = 600.0;
  // Far above any sound file of the game (under a megabyte).
  static constexpr std::size_t kMaxSoundFileBytes = 32u * 1024u * 1024u;

 private:
  static constexpr int kMaxOverlap = 3;

  struct Sound {
    std::string path;
    // The whole file, read once at load; the stream reads from it, so it
    // stays at one place in memory.
    std::unique_ptr<const std::string> bytes;
    double seconds = -1.0;        // its length, -1 when unknown
    Mix_Music* stream = nullptr;  // opened at load, played when looping
    Mix_Chunk* chunk = nullptr;   // decoded at load or at its first single play
    bool refusedOnce = false;     // too long to play once; said so
    std::array<int, kMaxOverlap> channels{-1, -1, -1};
    int nextSlot = 0;
  };

  Sound* At(int sound);
  bool Decode(Sound& s);
  void PlayEffect(Sound& s);

  bool open_ = false;
  std::vector<Sound> sounds_;
  int currentMusic_ = -1;  // the sound now streaming as music
};
