/*
 * Gives SoundSlots made-up handles and turns the first argument of recorded calls back into slots,
 * so 1007 reads as slot 7.
 */
#include "support/sound_table.h"

#include "app/globals.h"
#include "assets/catalog.h"

void FillSoundSlots() {
  for (int slot = 0; slot < sound_slot::kCount; ++slot) SoundSlots.push_back(HandleOfSlot(slot));
}

std::vector<int> SlotsOfCalls(const RecordingKit& kit, const std::string& op) {
  std::vector<int> slots;
  for (const KitCall& call : kit.Calls(op)) {
    slots.push_back(static_cast<int>(call.args[0]) - kFirstSoundHandle);
  }
  return slots;
}
