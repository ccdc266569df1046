// Shared set-up of the stage tests: a recording kit, numbered sound slots and
// a way to read which slots were played or stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/globals.h"
#include "support/recording_kit.h"
#include "support/sound_table.h"

class StageKit {
 public:
  static constexpr std::uint32_t kSeed = 11;

  StageKit() {
    ResetGlobals();
    FillSoundSlots();
  }

  // Slots of the kit calls named `op` ("PlaySound" or "StopSound"), in order.
  std::vector<int> Slots(const std::string& op) const { return SlotsOfCalls(kit, op); }

  RecordingKit kit{kSeed};
};
