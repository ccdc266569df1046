// Shared set-up of the stage tests: a recording kit, numbered sound slots and
// a way to read which slots were played or stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/globals.h"
#include "support/recording_kit.h"

class StageKit {
 public:
  static constexpr int kSoundBase = 2000;  // slot s has the handle 2000 + s
  static constexpr std::uint32_t kSeed = 11;

  StageKit() {
    ResetGlobals();
    for (int slot = 0; slot < 24; ++slot) SoundSlots.push_back(kSoundBase + slot);
  }

  // Slots of the kit calls named `op` ("PlaySound" or "StopSound"), in order.
  std::vector<int> Slots(const std::string& op) const {
    std::vector<int> slots;
    for (const KitCall& call : kit.Calls(op)) {
      slots.push_back(static_cast<int>(call.args[0]) - kSoundBase);
    }
    return slots;
  }

  RecordingKit kit{kSeed};
};
