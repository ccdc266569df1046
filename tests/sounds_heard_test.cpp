// Every sound the list holds (media_src/sounds/sounds.txt) is heard in the
// game, as its kind: music becomes the game's music (played looping), an
// effect is played once and never as music. A sound listed but never played,
// or a slot played that the list does not hold, fails here by name; a new
// sound heard only somewhere these games do not go needs a run that goes there.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "sound_list.h"
#include "support/game_runner.h"
#include "support/recording_kit.h"
#include "support/sound_table.h"
#include "support/title_into_play.h"

namespace {

struct Heard {
  std::set<int> started;  // every slot started, music too
  std::set<int> music;    // every slot that was the game's music
};

void AddRun(Heard& heard, const GameRun& run) {
  for (const TraceLine& line : run.trace) {
    for (const int slot : line.Sounds()) heard.started.insert(slot);
    if (!line.IsNull("bgm") && line.Num("bgm") >= 0) {
      heard.music.insert(static_cast<int>(line.Num("bgm")));
    }
  }
}

// A game won in endless mode: the title, the opening, both stages, the three
// bosses, the clear and the ending.
void AddWonGame(Heard& heard) {
  const GameRun run =
      RunGame({"--frames", "100000", "--seed", "5", "--input",
               WriteScript("heard-won.txt", TitleIntoPlay(Lives::kEndless) + WinningSweep())});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  AddRun(heard, run);
}

// A game lost in normal mode with bombs, then the title's menu again.
void AddLostGame(Heard& heard) {
  std::string play;
  for (int i = 0; i < 60; ++i) {
    play += "40 UP+Z\n30 DOWN+Z+SHIFT\n5 X+Z\n40 LEFT+DOWN+Z\n60 RIGHT+UP+Z\n20 SHIFT+X\n";
  }
  const GameRun run = RunGame({"--frames", "12000", "--seed", "1", "--input",
                               WriteScript("heard-lost.txt", TitleIntoPlay() + play)});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  AddRun(heard, run);
}

// The title after a best colour percentage of 80 or more, which no short
// scripted game reaches: its tune, as the title frame chooses it.
void AddBrightTitle(Heard& heard) {
  ResetGlobals();
  RecordingKit kit;
  FillSoundSlots();
  auto game = std::make_unique<ShootGame>();
  game->ResetTitle();
  ColorPercent = 100.0f;
  game->TitleFrame();
  for (const int slot : SlotsOfCalls(kit, "PlaySound")) heard.started.insert(slot);
  heard.music.insert(CurrentBgm - kFirstSoundHandle);
  ResetGlobals();
}

TEST(SoundsHeard, EveryListedSoundIsPlayedAsItsKindAndNoOtherSlotIs) {
  Heard heard;
  AddWonGame(heard);
  AddLostGame(heard);
  AddBrightTitle(heard);

  const std::vector<ListedSound> sounds = ReadSoundList();
  for (std::size_t slot = 0; slot < sounds.size(); ++slot) {
    const ListedSound& sound = sounds[slot];
    SCOPED_TRACE(sound.slotName + " (" + sound.kind + " " + sound.entry + ")");
    const int s = static_cast<int>(slot);
    EXPECT_TRUE(heard.started.count(s)) << "listed, but never played";
    if (sound.Music()) {
      EXPECT_TRUE(heard.music.count(s)) << "music that never became the game's music";
    } else {
      EXPECT_FALSE(heard.music.count(s)) << "an effect played as the game's music";
    }
  }
  for (const int slot : heard.started) {
    EXPECT_TRUE(slot >= 0 && slot < static_cast<int>(sounds.size()))
        << "slot " << slot << " played, but not in the list";
  }
  for (const int slot : heard.music) {
    EXPECT_TRUE(slot >= 0 && slot < static_cast<int>(sounds.size()))
        << "slot " << slot << " was the music, but is not in the list";
  }
}

}  // namespace
