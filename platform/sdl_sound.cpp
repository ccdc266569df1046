/*
 * Plays the game's sounds through SDL_mixer and hands them out as indices into sounds_. Open must
 * come before Load for a sound to be playable, since Load opens streams only on an open device.
 * Play sends a sound either to the single music stream or, through PlayEffect, to one of the
 * effect channels that the sound remembers for Stop. Close frees everything and makes the indices
 * invalid.
 */
#include "platform/sdl_sound.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kMixChannels = 64;

bool OpenDevice() {
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}

}  // namespace

void SdlSound::Open(bool headless, int volume, bool mute) {
  bool ok = OpenDevice();
  if (!ok && !headless) {
    std::fprintf(stderr, "chroma-canon: no sound device (%s); playing silently\n", SDL_GetError());
    // Shuts the subsystem down so that the second attempt starts it afresh with the dummy driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ok = OpenDevice();
  }
  open_ = ok;
  if (!ok) return;
  Mix_Init(MIX_INIT_MP3);
  Mix_AllocateChannels(kMixChannels);
  // Scales 0..100 to the mixer's range of 0..128: 50 gives 50 * 128 / 100 = 64.
  const int level = mute ? 0 : std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100;
  // -1 addresses the channels that exist now, so they must be allocated first.
  Mix_Volume(-1, level);
  Mix_VolumeMusic(level);
}

void SdlSound::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Freed after playback has stopped and while the mixer is still open.
    for (Sound& s : sounds_) {
      if (s.chunk) Mix_FreeChunk(s.chunk);
      if (s.stream) Mix_FreeMusic(s.stream);
    }
    Mix_CloseAudio();
    Mix_Quit();
  }
  open_ = false;
  sounds_.clear();
  currentMusic_ = -1;
}

int SdlSound::Load(const std::string& hostPath, bool warm) {
  Sound sound;
  sound.path = hostPath;
  if (open_) {
    sound.stream = Mix_LoadMUS(hostPath.c_str());
    if (!sound.stream) return -1;
    std::error_code ec;
    const auto size = std::filesystem::file_size(hostPath, ec);
    // Failing to get the size or to decode here does not fail the load; PlayEffect decodes a
    // missing chunk later.
    if (warm && !ec && size <= kWarmAtMostBytes) sound.chunk = Mix_LoadWAV(hostPath.c_str());
  } else if (SDL_RWops* file = SDL_RWFromFile(hostPath.c_str(), "rb")) {
    SDL_RWclose(file);  // silent, but a missing file still fails the load
  } else {
    return -1;
  }
  sounds_.push_back(std::move(sound));
  // A failed load adds no entry, so the indices stay dense and start at 0.
  return static_cast<int>(sounds_.size()) - 1;
}

SdlSound::Sound* SdlSound::At(int sound) {
  if (!open_ || sound < 0 || sound >= static_cast<int>(sounds_.size())) return nullptr;
  return &sounds_[static_cast<std::size_t>(sound)];
}

bool SdlSound::Decoded(int sound) const {
  return sound >= 0 && sound < static_cast<int>(sounds_.size()) &&
         sounds_[static_cast<std::size_t>(sound)].chunk != nullptr;
}

void SdlSound::Play(int sound, int mode) {
  Sound* s = At(sound);
  if (!s) return;
  if (mode == 3) {
    Mix_PlayMusic(s->stream, -1);
    currentMusic_ = sound;
    return;
  }
  PlayEffect(*s);
}

void SdlSound::PlayEffect(Sound& s) {
  if (!s.chunk) {
    s.chunk = Mix_LoadWAV(s.path.c_str());
    if (!s.chunk) return;
  }
  // A sound overlaps itself up to three times; a fourth start cuts the oldest.
  int& channel = s.channels[static_cast<std::size_t>(s.nextSlot)];
  // The channel may have gone to another sound since, so it is halted only if it still plays this
  // chunk.
  if (channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == s.chunk) {
    Mix_HaltChannel(channel);
  }
  // Takes the slot's old channel if it is idle, otherwise any free one. With none free the slot
  // holds -1 and this start is silent.
  channel = Mix_PlayChannel(channel >= 0 && !Mix_Playing(channel) ? channel : -1, s.chunk, 0);
  s.nextSlot = (s.nextSlot + 1) % kMaxOverlap;
}

void SdlSound::Stop(int sound) {
  Sound* s = At(sound);
  if (!s) return;
  if (currentMusic_ == sound) {
    Mix_HaltMusic();
    currentMusic_ = -1;
  }
  for (int& channel : s->channels) {
    if (channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == s->chunk) {
      Mix_HaltChannel(channel);
    }
    channel = -1;
  }
}

void SdlSound::PauseAll() {
  if (!open_) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlSound::ResumeAll() {
  if (!open_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}
