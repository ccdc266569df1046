// The window's sounds over SDL_mixer. How a sound is kept follows how the game
// plays it: a looping play (the music) streams the file from disk as the one
// music, a single play decodes the file once into memory and can overlap
// itself on the effect channels without touching the music.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <array>
#include <string>
#include <vector>

class SdlSound {
 public:
  SdlSound() = default;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  ~SdlSound() { Close(); }

  // Opens the sound device; without one (or headless) the dummy driver is
  // used so that files are still opened and checked. volume is 0..100.
  void Open(bool headless, int volume, bool mute);
  void Close();

  // Opens the file as a stream, which checks it without decoding it; -1 when
  // it cannot be read.
  int Load(const std::string& hostPath);
  // mode 3 loops as music, anything else plays once as an effect.
  void Play(int sound, int mode);
  void Stop(int sound);
  // Holds every playing sound where it is, and lets it go on.
  void PauseAll();
  void ResumeAll();

  // For tests: whether the sound has been decoded into memory.
  bool Decoded(int sound) const;

 private:
  static constexpr int kMaxOverlap = 3;

  struct Sound {
    std::string path;
    Mix_Music* stream = nullptr;  // opened at load, played when looping
    Mix_Chunk* chunk = nullptr;   // decoded at its first single play
    std::array<int, kMaxOverlap> channels{-1, -1, -1};
    int nextSlot = 0;
  };

  Sound* At(int sound);
  void PlayEffect(Sound& s);

  bool open_ = false;
  std::vector<Sound> sounds_;
  int currentMusic_ = -1;  // the sound now streaming as music
};
