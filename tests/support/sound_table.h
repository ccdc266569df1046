// The unit tests' sound table: every slot gets a handle that tells its slot,
// so the recorded play and stop calls read back as slots.
#pragma once

#include <string>
#include <vector>

#include "support/recording_kit.h"

// Slot s has the handle kFirstSoundHandle + s.
inline constexpr int kFirstSoundHandle = 1000;

constexpr int HandleOfSlot(int slot) {
  return kFirstSoundHandle + slot;
}

// Fills the empty SoundSlots with one handle for each slot of the catalog.
void FillSoundSlots();

// The slots of the recorded calls named `op` ("PlaySound" or "StopSound"), in order.
std::vector<int> SlotsOfCalls(const RecordingKit& kit, const std::string& op);
