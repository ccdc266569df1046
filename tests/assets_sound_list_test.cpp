// The catalog's sounds are those the build makes (media_src/sounds/sounds.txt),
// in the order of the sound slots, so that a sound added, renamed or moved in
// one place and not the other is caught before any media is built.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/catalog.h"

namespace {

// The catalog's path of each listed sound, in the list's order.
std::vector<std::string> ListedSoundPaths() {
  std::ifstream list(SHOOT_SOUND_LIST);
  EXPECT_TRUE(list.is_open()) << SHOOT_SOUND_LIST;
  std::vector<std::string> paths;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind;
    std::string name;
    fields >> kind >> name;
    EXPECT_TRUE(kind == "music" || kind == "effect") << line;
    std::string path = "media\\Sounds\\";
    for (const char c : name) path += c == '/' ? '\\' : c;
    paths.push_back(path + ".mp3");
  }
  return paths;
}

TEST(SoundList, CatalogHoldsTheBuiltSoundsInSlotOrder) {
  const std::vector<std::string> catalog(catalog::kSounds.begin(), catalog::kSounds.end());
  EXPECT_EQ(ListedSoundPaths(), catalog);
}

}  // namespace
