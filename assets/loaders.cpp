// The six loaders, run once at start-up. Every handle is tested as soon as it
// is loaded: the first file that fails stops the load.
#include "app/globals.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/kit.h"

namespace {

// How many plays of one sound may overlap.
constexpr int kSoundBuffers = 3;

// A handle of -1 is a failed load.
int HandleOrFail(int handle, const char* path) {
  if (handle == -1) throw LoadFailure{path};
  return handle;
}

int LoadImageOrFail(const char* path) {
  return HandleOrFail(KitLoadImage(path), path);
}

// Both arrays share N, so a handle table of another size than its file table doesn't compile.
// Handle i belongs to file i.
template <std::size_t N>
void LoadImagesInto(std::array<int, N>& table, const std::array<const char*, N>& files) {
  for (std::size_t i = 0; i < N; ++i) table[i] = LoadImageOrFail(files[i]);
}

}  // namespace

void ShootGame::LoadCommonAssets() {
  for (std::size_t i : catalog::kFontLoadOrder) {
    FontImages[i] = LoadImageOrFail(catalog::kFontImages[i]);
  }
  for (const char* path : catalog::kSounds) {
    // Appending makes a sound's slot its position in kSounds; a second run would add the handles
    // again after the first set.
    SoundSlots.push_back(HandleOrFail(KitLoadSound(path, kSoundBuffers), path));
  }
}

void ShootGame::LoadShipAssets() {
  std::array<int, 8> frames{};
  LoadImagesInto(frames, catalog::kShipFrames);
  PlayerGroup.hitMarkImage = LoadImageOrFail(catalog::kHitMark);
  ::AnimTable& table = PlayerGroup.AnimTable;
  // AddImage adds at most one new set per call, so the sets are filled in rising order; starting
  // with set 2 would put its pictures into a lower one.
  for (int i = 0; i < 4; ++i) table.AddImage(0, frames[static_cast<std::size_t>(i)]);
  for (int i = 4; i < 6; ++i) table.AddImage(1, frames[static_cast<std::size_t>(i)]);
  for (int i = 6; i < 8; ++i) table.AddImage(2, frames[static_cast<std::size_t>(i)]);
  for (int set = 0; set < 3; ++set) table.SetPeriod(set, 6);
}

void ShootGame::LoadEnemyAssets() {
  LoadImagesInto(EnemyGroup.EnemyBulletImages, catalog::kEnemyBulletImages);
  for (std::size_t look = 0; look < catalog::kEnemyLooks.size(); ++look) {
    const catalog::EnemyLookGroup& group = catalog::kEnemyLooks[look];
    // Handles are kept by file number so that frameOrder can use a picture twice though it is
    // loaded once: hone's {1, 2, 3, 2} makes four frames from three files.
    std::array<int, 5> files{};  // by file number 1..4
    for (int n = 1; n <= group.fileCount; ++n) {
      const std::string path = catalog::EnemyLookFile(group, n);
      files[static_cast<std::size_t>(n)] = LoadImageOrFail(path.c_str());
    }
    ::AnimTable& table = group.boss ? EnemyGroup.BossAnimTable : EnemyGroup.EnemyAnimTable;
    // Ordinary enemies and bosses are counted apart: mary, at index 5, is the first boss and gets
    // set 1, and krmm gets set 2.
    const int set = catalog::LookSet(static_cast<EnemyLook>(look));
    for (int n : group.frameOrder) {
      // 0 marks an unused place, so me's {3, 2, 0, 0} adds two frames.
      if (n != 0) table.AddImage(set, files[static_cast<std::size_t>(n)]);
    }
    table.SetPeriod(set, group.period);
  }
}

void ShootGame::LoadCharacterAssets() {
  LoadShipAssets();
  LoadEnemyAssets();
  for (std::size_t i : catalog::kTitleLoadOrder) {
    TitleImages[i] = LoadImageOrFail(catalog::kTitleImages[i]);
  }
}

void ShootGame::LoadOpeningAssets() {
  LoadImagesInto(OpeningImages, catalog::kOpeningImages);
}

void ShootGame::LoadHudAssets() {
  LoadImagesInto(HudImages, catalog::kHudImages);
}

void ShootGame::LoadShotAssets() {
  LoadImagesInto(ShotImages, catalog::kShotImages);
}

// These six files are the last in FilesInLoadOrder().
void ShootGame::LoadEndingAssets() {
  LoadImagesInto(EndingImages, catalog::kEndingImages);
}
