// Every picture and sound file of the game, by table, in load order.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace catalog {

inline constexpr const char* kLoadingPicture = "media\\Images\\loading.png";

// Sound slots 0..23: the slot is the index.
extern const std::array<const char*, 24> kSounds;
// FontImages 0..16, TitleImages 0..6, and so on, indexed as the tables are.
extern const std::array<const char*, 17> kFontImages;
extern const std::array<const char*, 7> kTitleImages;
extern const std::array<const char*, 6> kOpeningImages;
extern const std::array<const char*, 6> kEndingImages;
extern const std::array<const char*, 8> kHudImages;
extern const std::array<const char*, 8> kShotImages;
extern const std::array<const char*, 22> kEnemyBulletImages;
// Ship frames in load order: level 1-4, left 1-2, right 1-2; then the hit mark.
extern const std::array<const char*, 8> kShipFrames;
inline constexpr const char* kHitMark = "media\\Images\\MAIN\\Chara\\jiki\\atari.png";

// One animated enemy or boss look: its files (1, 2, 3 and maybe 4), the set
// they fill and the order in which the loaded files go into that set.
struct EnemyLookGroup {
  const char* folder;  // "media\Images\MAIN\Chara\teki\<name>\"
  int fileCount;
  bool boss;  // BossAnimTable, else EnemyAnimTable
  int set;
  std::array<int, 4> frameOrder;  // file numbers, 0 past the end
  int period;
};
extern const std::array<EnemyLookGroup, 8> kEnemyLooks;

// "media\...\me\" + 2 -> "media\...\me\2.png"
std::string EnemyLookFile(const EnemyLookGroup& group, int fileNumber);

// The order in which the loaders ask for files (the loading picture excluded).
std::vector<std::string> FilesInLoadOrder();

}  // namespace catalog
