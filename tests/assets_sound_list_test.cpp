// The list of sounds (media_src/sounds/sounds.txt) is the one home of the
// game's sounds: the build makes the slots and their files from it, and makes
// each listed sound from its recipe. A sound added to the list without its
// recipe, or a recipe left out of the list, is caught before any media is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "sound_list.h"

namespace {

namespace fs = std::filesystem;

TEST(SoundList, CatalogHoldsTheListedSoundsInSlotOrder) {
  std::vector<std::string> listed;
  for (const ListedSound& sound : ReadSoundList()) listed.push_back(sound.GamePath());
  const std::vector<std::string> catalog(catalog::kSounds.begin(), catalog::kSounds.end());
  EXPECT_EQ(listed, catalog);
}

TEST(SoundList, EverySoundHasItsOwnNameFileAndRecipe) {
  std::set<std::string> names;
  std::set<std::string> files;
  for (const ListedSound& sound : ReadSoundList()) {
    SCOPED_TRACE(sound.slotName);
    EXPECT_TRUE(names.insert(sound.slotName).second) << "a second slot of this name";
    EXPECT_TRUE(files.insert(sound.entry).second) << sound.entry << " is listed twice";
    EXPECT_TRUE(fs::is_regular_file(SoundSourceDir() + "/" + sound.Recipe())) << sound.Recipe();
  }
}

TEST(SoundList, EveryRecipeIsListed) {
  std::set<std::string> recipes;
  for (const ListedSound& sound : ReadSoundList()) recipes.insert(sound.Recipe());
  for (const char* folder : {"music", "effects"}) {
    for (const fs::directory_entry& file :
         fs::directory_iterator(SoundSourceDir() + "/" + folder)) {
      const std::string recipe = std::string(folder) + "/" + file.path().filename().string();
      EXPECT_TRUE(recipes.count(recipe))
          << recipe << " is built into no sound: list it in sounds.txt";
    }
  }
}

}  // namespace
