/*
 * Checks a slot number against SoundSlots, then stops the sound stored there.
 */
#include "stage/slot_sound.h"

#include "app/globals.h"
#include "platform/kit.h"

void StopSlotSound(int slot) {
  if (slot < 0 || slot >= static_cast<int>(SoundSlots.size())) return;
  KitStopSound(SoundSlots[static_cast<std::size_t>(slot)]);
}
