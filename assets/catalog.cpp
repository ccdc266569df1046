/*
 * Holds the picture file names as tables and joins them into one list. The tables are indexed by
 * the enums of the header or by plain position, and the loaders use the same index for the handle
 * they store, so moving an entry changes which picture an index stands for. FilesInLoadOrder walks
 * the tables, the sounds and the enemy looks in the sequence in which the loaders ask for them; a
 * change to that sequence has to be made in both places.
 */
#include "assets/catalog.h"

namespace catalog {

// Positions 0 to 9 are the digits and 10 is the percent sign, so a digit's value is its index. As
// in the other tables here, an entry too many fails to compile, while one too few leaves a null
// pointer at the end.
const std::array<const char*, font_image::kCount> kFontImages = {
    "media\\Images\\Font\\cnt_0.png",    "media\\Images\\Font\\cnt_1.png",
    "media\\Images\\Font\\cnt_2.png",    "media\\Images\\Font\\cnt_3.png",
    "media\\Images\\Font\\cnt_4.png",    "media\\Images\\Font\\cnt_5.png",
    "media\\Images\\Font\\cnt_6.png",    "media\\Images\\Font\\cnt_7.png",
    "media\\Images\\Font\\cnt_8.png",    "media\\Images\\Font\\cnt_9.png",
    "media\\Images\\Font\\cnt_pa.png",   "media\\Images\\Font\\getcolor.png",
    "media\\Images\\Font\\getscore.png", "media\\Images\\Font\\clear.png",
    "media\\Images\\Font\\over.png",     "media\\Images\\Font\\zanki.png",
    "media\\Images\\Font\\hiscore.png",
};

// The overlay stands last, at index 6, although kTitleLoadOrder loads it second, right after the
// background.
const std::array<const char*, title_image::kCount> kTitleImages = {
    "media\\Images\\TITLE\\TitleImageover.png",  "media\\Images\\TITLE\\TitleRogo.png",
    "media\\Images\\TITLE\\TitleFont_start.png", "media\\Images\\TITLE\\TitleFont_end.png",
    "media\\Images\\TITLE\\TitleNeiro_1.png",    "media\\Images\\TITLE\\TitleNeiro_2.png",
    "media\\Images\\TITLE\\TitleImage.png",
};

const std::array<const char*, story_image::kCount> kOpeningImages = {
    "media\\Images\\OP\\OP_1.png",    "media\\Images\\OP\\OP_2.png",
    "media\\Images\\OP\\OP_3.png",    "media\\Images\\OP\\OP_go.png",
    "media\\Images\\OP\\OP_back.png", "media\\Images\\OP\\OP_skip.png",
};

// Same layout as the opening: pages at 0 to 2, then next, back and leave. Index 5 is skip there
// and the title button here.
const std::array<const char*, story_image::kCount> kEndingImages = {
    "media\\Images\\ED\\ED_1.png",    "media\\Images\\ED\\ED_2.png",
    "media\\Images\\ED\\ED_3.png",    "media\\Images\\ED\\ED_go.png",
    "media\\Images\\ED\\ED_back.png", "media\\Images\\ED\\ED_title.png",
};

const std::array<const char*, hud_image::kCount> kHudImages = {
    "media\\Images\\MAIN\\titleback.png",   "media\\Images\\MAIN\\cpgage_frame.png",
    "media\\Images\\MAIN\\cpgage_main.png", "media\\Images\\MAIN\\clistal_1.png",
    "media\\Images\\MAIN\\clistal_2.png",   "media\\Images\\MAIN\\clistal_3.png",
    "media\\Images\\MAIN\\clistal_4.png",   "media\\Images\\MAIN\\clistal_5.png",
};

const std::array<const char*, 8> kShotImages = {
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\1.png",
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\2.png",
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\3.png",
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\4.png",
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\5.png",
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\6.png",
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\7.png",
    "media\\Images\\MAIN\\Chara\\tama\\jtama\\yunit.png",
};

// Three groups of seven, starting at 0, 7 and 14, then a single picture at 21. The colours don't
// line up between groups: ore is at offset 5 in the first and third but at 6 in the second, where
// mura takes 5.
const std::array<const char*, 22> kEnemyBulletImages = {
    "media\\Images\\MAIN\\Chara\\tama\\daen\\aka.png",
    "media\\Images\\MAIN\\Chara\\tama\\daen\\ao.png",
    "media\\Images\\MAIN\\Chara\\tama\\daen\\ki.png",
    "media\\Images\\MAIN\\Chara\\tama\\daen\\mido.png",
    "media\\Images\\MAIN\\Chara\\tama\\daen\\mizu.png",
    "media\\Images\\MAIN\\Chara\\tama\\daen\\ore.png",
    "media\\Images\\MAIN\\Chara\\tama\\daen\\pink.png",
    "media\\Images\\MAIN\\Chara\\tama\\seien\\aka.png",
    "media\\Images\\MAIN\\Chara\\tama\\seien\\ao.png",
    "media\\Images\\MAIN\\Chara\\tama\\seien\\ki.png",
    "media\\Images\\MAIN\\Chara\\tama\\seien\\mido.png",
    "media\\Images\\MAIN\\Chara\\tama\\seien\\mizu.png",
    "media\\Images\\MAIN\\Chara\\tama\\seien\\mura.png",
    "media\\Images\\MAIN\\Chara\\tama\\seien\\ore.png",
    "media\\Images\\MAIN\\Chara\\tama\\kyoen\\aka.png",
    "media\\Images\\MAIN\\Chara\\tama\\kyoen\\ao.png",
    "media\\Images\\MAIN\\Chara\\tama\\kyoen\\ki.png",
    "media\\Images\\MAIN\\Chara\\tama\\kyoen\\mido.png",
    "media\\Images\\MAIN\\Chara\\tama\\kyoen\\mizu.png",
    "media\\Images\\MAIN\\Chara\\tama\\kyoen\\ore.png",
    "media\\Images\\MAIN\\Chara\\tama\\kyoen\\pink.png",
    "media\\Images\\MAIN\\Chara\\tama\\rose.png",
};

// LoadShipAssets splits these by position: 0 to 3 go to animation set 0, 4 and 5 to set 1, 6 and 7
// to set 2.
const std::array<const char*, 8> kShipFrames = {
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_nomal_1.png",
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_nomal_2.png",
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_nomal_3.png",
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_nomal_4.png",
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_left_1.png",
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_left_2.png",
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_right_1.png",
    "media\\Images\\MAIN\\Chara\\jiki\\jiki_right_2.png",
};

// Adds no separator, so the folder must end in a backslash.
std::string EnemyLookFile(const EnemyLookGroup& group, int fileNumber) {
  return std::string(group.folder) + std::to_string(fileNumber) + ".png";
}

std::vector<std::string> FilesInLoadOrder() {
  std::vector<std::string> files;
  for (std::size_t i : kFontLoadOrder) files.emplace_back(kFontImages[i]);
  files.insert(files.end(), kSounds.begin(), kSounds.end());
  files.insert(files.end(), kShipFrames.begin(), kShipFrames.end());
  files.emplace_back(kHitMark);
  files.insert(files.end(), kEnemyBulletImages.begin(), kEnemyBulletImages.end());
  for (const EnemyLookGroup& group : kEnemyLooks) {
    // File numbers start at 1. A file is listed even if frameOrder leaves it out, as with file 1
    // of the me look, because it is loaded all the same.
    for (int n = 1; n <= group.fileCount; ++n) files.push_back(EnemyLookFile(group, n));
  }
  for (std::size_t i : kTitleLoadOrder) files.emplace_back(kTitleImages[i]);
  files.insert(files.end(), kOpeningImages.begin(), kOpeningImages.end());
  files.insert(files.end(), kHudImages.begin(), kHudImages.end());
  files.insert(files.end(), kShotImages.begin(), kShotImages.end());
  files.insert(files.end(), kEndingImages.begin(), kEndingImages.end());
  return files;
}

}  // namespace catalog
