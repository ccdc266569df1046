/*
 * Plays files held in memory in one of two ways: as the single looping music stream, or decoded
 * whole and started on mixer channels. Open() comes before Load(), since a sound loaded while the
 * device is closed gets an index but no stream. That index is the caller's handle until Close();
 * Play() and Stop() look it up through At(), which yields null while closed.
 */
#include "platform/sdl/sdl_sound.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/message_text.h"
#include "platform/regular_file.h"

namespace {

constexpr int kMixChannels = 64;

bool OpenDevice() {
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}

}  // namespace

void SdlSound::Open(bool headless, const GameSettings& levels) {
  bool ok = OpenDevice();
  if (!ok && !headless) {
    // Reported first, as the calls below may replace SDL's message. The subsystem is shut so that
    // the second start reads the driver name anew.
    std::fprintf(stderr, "chroma-canon: no sound device (%s); playing silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ok = OpenDevice();
  }
  open_ = ok;
  if (!ok) return;
  Mix_Init(MIX_INIT_MP3);
  // Comes before SetLevels(), whose volume for channel -1 reaches only the channels that exist by
  // then.
  Mix_AllocateChannels(kMixChannels);
  SetLevels(levels);
}

void SdlSound::SetLevels(const GameSettings& levels) {
  if (!open_) return;
  Mix_Volume(-1, std::clamp(EffectsLevel(levels, MIX_MAX_VOLUME), 0, MIX_MAX_VOLUME));
  Mix_VolumeMusic(std::clamp(MusicLevel(levels, MIX_MAX_VOLUME), 0, MIX_MAX_VOLUME));
}

void SdlSound::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // A stream reads from its sound's bytes, so it is freed before clear() releases them.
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
  auto refuse = [&hostPath](const std::string& why) {
    std::fprintf(stderr, "chroma-canon: %s: %s\n", EscapeControlBytes(hostPath).c_str(),
                 why.c_str());
    return -1;
  };
  std::string bytes;
  if (auto fault = ReadRegularFile(hostPath, kMaxSoundFileBytes, "a sound", bytes)) {
    return refuse(*fault);
  }
  // On the heap before the stream opens on them, so that moving `sound` into the vector, or the
  // vector growing, leaves the stream's pointer valid.
  sound.bytes = std::make_unique<const std::string>(std::move(bytes));
  if (open_) {
    SDL_RWops* source =
        SDL_RWFromConstMem(sound.bytes->data(), static_cast<int>(sound.bytes->size()));
    sound.stream = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!sound.stream)
      return refuse(std::string("not a sound the game can play: ") + Mix_GetError());
    // An unknown length (-1) passes the limit below but is not decoded early: such a sound can
    // loop, while PlayEffect() refuses it.
    sound.seconds = Mix_MusicDuration(sound.stream);
    if (sound.seconds > kMaxSoundSeconds) {
      Mix_FreeMusic(sound.stream);
      char why[160];
      std::snprintf(why, sizeof why,
                    "%.0f s long, longer than any sound of the game may be (at most %.0f s)",
                    sound.seconds, kMaxSoundSeconds);
      return refuse(why);
    }
    if (warm && sound.seconds >= 0.0 && sound.seconds <= kMaxEffectSeconds && !Decode(sound)) {
      // Decode() has already said why and left no chunk, so only the stream remains to free.
      Mix_FreeMusic(sound.stream);
      return -1;
    }
  }
  sounds_.push_back(std::move(sound));
  return static_cast<int>(sounds_.size()) - 1;
}

bool SdlSound::Decode(Sound& s) {
  // The length read from the stream is the file's own claim: the decoded
  // sound is measured too, so that a file that lies is refused all the same.
  constexpr double kBytesPerSecond = 44100.0 * 2 * 2;
  SDL_RWops* source = SDL_RWFromConstMem(s.bytes->data(), static_cast<int>(s.bytes->size()));
  s.chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (!s.chunk) {
    std::fprintf(stderr, "chroma-canon: %s: cannot decode the sound: %s\n",
                 EscapeControlBytes(s.path).c_str(), Mix_GetError());
    return false;
  }
  // alen counts bytes in the device's format, 176400 a second, so the limit is 31 s or 5468400
  // bytes, one second above what the stream may claim.
  if (s.chunk->alen > (kMaxEffectSeconds + 1.0) * kBytesPerSecond) {
    std::fprintf(stderr,
                 "chroma-canon: %s: decodes to %.0f s, more than it claims and than a sound played "
                 "once may last (at most %.0f s)\n",
                 EscapeControlBytes(s.path).c_str(), s.chunk->alen / kBytesPerSecond,
                 kMaxEffectSeconds);
    Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
    return false;
  }
  return true;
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
    if (s.refusedOnce) return;
    if (s.seconds < 0.0 || s.seconds > kMaxEffectSeconds) {
      std::fprintf(stderr,
                   "chroma-canon: %s: too long to be played once (%.0f s, at most %.0f s); "
                   "not played\n",
                   EscapeControlBytes(s.path).c_str(), s.seconds, kMaxEffectSeconds);
      s.refusedOnce = true;
      return;
    }
    if (!Decode(s)) {
      s.refusedOnce = true;
      return;
    }
  }
  // A sound overlaps itself up to three times; a fourth start cuts the oldest.
  int& channel = s.channels[static_cast<std::size_t>(s.nextSlot)];
  // The mixer reuses channel numbers, so a remembered one is this sound's only while it still
  // plays this chunk. If another sound has it now, that one is left alone and the -1 below asks
  // for any free channel. With the slots on channels 0, 1 and 2, all playing, a fourth start
  // returns to the first slot, halts channel 0 and plays there.
  if (channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == s.chunk) {
    Mix_HaltChannel(channel);
  }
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
  // The same test as in PlayEffect() spares a channel that has since passed to another sound.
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
