// Every picture and sound file of the game, by table, in load order.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The sound slots (sound_slot::) and their files (catalog::kSounds), made by
// the build from the list of sounds, media_src/sounds/sounds.txt.
#include "sound_slots.h"

// The names of the picture table indices. Each enum follows its table's order
// below: a picture's index is its place in that table.

// FontImages: the digits 0 to 9 are their own indices.
namespace font_image {
enum : int {
  kDigitZero,
  kPercentSign = 10,
  kColorCaption,
  kScoreCaption,
  kClear,
  kGameOver,
  kLivesCaption,
  kHiScoreCaption,
  kCount
};
}  // namespace font_image

// TitleImages.
namespace title_image {
enum : int {
  kBackground,
  kLogo,
  kStartEntry,
  kEndEntry,
  kPortrait,
  kPortraitBlink,
  kBrightOverlay,  // over the background at a colour percentage above 80
  kCount
};
}  // namespace title_image

// OpeningImages and EndingImages: three pages, then the buttons.
namespace story_image {
enum : int {
  kFirstPage,
  kLastPage = 2,
  kNext,
  kBack,
  kLeave,  // skip in the opening, back to the title in the ending
  kCount
};
}  // namespace story_image

// HudImages: the play screen's frame, the gauge and the five scenery strips,
// darkest first.
namespace hud_image {
enum : int { kDisplayFrame, kGaugeFrame, kGaugeFill, kFirstStrip, kCount = kFirstStrip + 5 };
}  // namespace hud_image

// The enemies' and bosses' looks, one picture folder each, in load order
// (kEnemyLooks below). Several kinds may share one.
enum class EnemyLook : int { kDebil, kMe, kHone, kMero, kTotu, kMary, kKrmm, kKrmm2 };
inline constexpr std::size_t kEnemyLookCount = 8;

namespace catalog {

inline constexpr const char* kLoadingPicture = "media\\Images\\loading.png";

extern const std::array<const char*, font_image::kCount> kFontImages;
extern const std::array<const char*, title_image::kCount> kTitleImages;
extern const std::array<const char*, story_image::kCount> kOpeningImages;
extern const std::array<const char*, story_image::kCount> kEndingImages;
extern const std::array<const char*, hud_image::kCount> kHudImages;
extern const std::array<const char*, 8> kShotImages;
extern const std::array<const char*, 22> kEnemyBulletImages;
// Ship frames in load order: level 1-4, left 1-2, right 1-2; then the hit mark.
extern const std::array<const char*, 8> kShipFrames;
inline constexpr const char* kHitMark = "media\\Images\\MAIN\\Chara\\jiki\\atari.png";

// One animated enemy or boss look: its files (1, 2, 3 and maybe 4), the table
// it goes into and the order in which the loaded files make its frames.
struct EnemyLookGroup {
  const char* folder;  // "media\Images\MAIN\Chara\teki\<name>\"
  int fileCount;
  bool boss;                      // BossAnimTable, else EnemyAnimTable
  std::array<int, 4> frameOrder;  // file numbers, 0 past the end
  int period;
};
// In EnemyLook's order.
inline constexpr std::array<EnemyLookGroup, kEnemyLookCount> kEnemyLooks = {{
    {"media\\Images\\MAIN\\Chara\\teki\\debil\\", 3, false, {3, 2, 1, 0}, 6},
    {"media\\Images\\MAIN\\Chara\\teki\\me\\", 3, false, {3, 2, 0, 0}, 5},
    {"media\\Images\\MAIN\\Chara\\teki\\hone\\", 3, false, {1, 2, 3, 2}, 6},
    {"media\\Images\\MAIN\\Chara\\teki\\mero\\", 3, false, {1, 2, 3, 2}, 6},
    {"media\\Images\\MAIN\\Chara\\teki\\totu\\", 3, false, {1, 2, 3, 2}, 6},
    {"media\\Images\\MAIN\\Chara\\teki\\mary\\", 3, true, {1, 3, 2, 3}, 8},
    {"media\\Images\\MAIN\\Chara\\teki\\krmm\\", 4, true, {1, 2, 3, 4}, 8},
    {"media\\Images\\MAIN\\Chara\\teki\\krmm2\\", 4, true, {1, 2, 3, 4}, 8},
}};

// The animation set a look fills: looks are loaded in kEnemyLooks' order, each
// into the next set of its table (set 0 stays empty).
constexpr int LookSet(EnemyLook look) {
  const auto index = static_cast<std::size_t>(look);
  int set = 1;
  for (std::size_t i = 0; i < index; ++i) {
    if (kEnemyLooks[i].boss == kEnemyLooks[index].boss) ++set;
  }
  return set;
}

// "media\...\me\" + 2 -> "media\...\me\2.png"
std::string EnemyLookFile(const EnemyLookGroup& group, int fileNumber);

// The two tables not loaded in index order: the captions first, then the
// digits and the percent sign; the title's background and overlay first.
inline constexpr std::array<std::size_t, font_image::kCount> kFontLoadOrder = {
    11, 12, 13, 14, 15, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline constexpr std::array<std::size_t, title_image::kCount> kTitleLoadOrder = {0, 6, 1, 2,
                                                                                 3, 4, 5};

// The order in which the loaders ask for files (the loading picture excluded).
std::vector<std::string> FilesInLoadOrder();

}  // namespace catalog
