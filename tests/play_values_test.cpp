// The sound helpers by slot: only slots of the sound table reach the kit.
#include "play/play_values.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "assets/catalog.h"
#include "support/recording_kit.h"
#include "support/sound_table.h"

TEST(PlayValues, OnlySlotsOfTheSoundTablePlaySwitchOrStop) {
  struct Case {
    int slot;
    bool inTable;
  };
  // The values on both sides of each end of the table: the last valid slot is kCount - 1, and
  // kCount itself is refused.
  const Case cases[] = {
      {-1, false}, {0, true}, {sound_slot::kCount - 1, true}, {sound_slot::kCount, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // Needed in each round: a refused slot must leave CurrentBgm at its reset value of -1, not at
    // the music of the round before.
    ResetGlobals();
    RecordingKit kit;
    FillSoundSlots();
    const std::vector<int> expected = c.inTable ? std::vector<int>{c.slot} : std::vector<int>{};

    PlaySe(c.slot);
    EXPECT_EQ(SlotsOfCalls(kit, "PlaySound"), expected);
    kit.ClearCalls();

    SwitchBgm(c.slot);
    EXPECT_EQ(SlotsOfCalls(kit, "PlaySound"), expected);
    // CurrentBgm holds the sound's handle, not its slot number.
    EXPECT_EQ(CurrentBgm, c.inTable ? HandleOfSlot(c.slot) : -1);
    kit.ClearCalls();

    StopSlotSound(c.slot);
    EXPECT_EQ(SlotsOfCalls(kit, "StopSound"), expected);
  }
}

// The second call finds its music current and neither stops nor starts anything. The third stops
// the old music before the new one counts as current, which leaves two starts and one stop.
TEST(PlayValues, SwitchingToTheCurrentMusicDoesNotRestartIt) {
  ResetGlobals();
  RecordingKit kit;
  FillSoundSlots();
  SwitchBgm(sound_slot::kStageOneMusic);
  SwitchBgm(sound_slot::kStageOneMusic);
  SwitchBgm(sound_slot::kFirstBossMusic);
  EXPECT_EQ(SlotsOfCalls(kit, "PlaySound"),
            (std::vector<int>{sound_slot::kStageOneMusic, sound_slot::kFirstBossMusic}));
  EXPECT_EQ(SlotsOfCalls(kit, "StopSound"), std::vector<int>{sound_slot::kStageOneMusic});
}
