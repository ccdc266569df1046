/*
 * Plays sounds by slot, remembers the looping music in CurrentBgm, and stores the score and colour
 * percentage within their limits.
 */
#include "play/play_values.h"

#include <algorithm>

#include "app/globals.h"
#include "platform/kit.h"

namespace {

int SoundOfSlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(SoundSlots.size())) return -1;
  return SoundSlots[static_cast<std::size_t>(slot)];
}

}  // namespace

void PlaySe(int slot) {
  KitPlaySound(SoundOfSlot(slot), kPlayOnce);
}

void SwitchBgm(int slot) {
  const int sound = SoundOfSlot(slot);
  if (sound == CurrentBgm) return;
  KitStopSound(CurrentBgm);  // harmless for the none handle -1
  // A slot outside the table gives -1 here, so the old music stops and none is recorded as
  // current.
  CurrentBgm = sound;
  KitPlaySound(sound, kPlayLoop);
}

void StopSlotSound(int slot) {
  const int sound = SoundOfSlot(slot);
  if (sound != -1) KitStopSound(sound);
}

void SetScore(int value) {
  // A bomb's cost of 100 taken from a score of 60 leaves 0.
  Score = std::clamp(value, 0, 9999);
}

void SetColorPercent(float value) {
  if (value < 0.0f) value = 0.0f;
  if (value >= 100.0f) value = 100.0f;
  ColorPercent = value;
}
