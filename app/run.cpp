// Start-up, the main loop and shut-down.
#include <cstdint>
#include <cstdio>

#include "app/globals.h"
#include "app/screen_size.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/media_path.h"
#include "platform/message_box.h"
#include "platform/message_text.h"

int ShootGame::Run() {
  KitSetScreenMode(kScreenWidth, kScreenHeight);
  if (KitInit() == -1) return -1;
  try {
    // The loading picture is a media file like any other: without it the
    // game would start on a blank screen for no reason the player can see.
    if (KitShowImageFile(0, 0, catalog::kLoadingPicture, 1) == -1) {
      throw LoadFailure{catalog::kLoadingPicture};
    }
    for (int i = 0; i < 30; ++i) KitPresent();
    LoadCommonAssets();
    LoadCharacterAssets();
    LoadOpeningAssets();
    LoadHudAssets();
    LoadShotAssets();
    LoadEndingAssets();
  } catch (const LoadFailure& failure) {
    std::fprintf(stderr, "chroma-canon: cannot load %s (%s)\n", failure.path.c_str(),
                 EscapeControlBytes(HostMediaPath(KitMediaRoot(), failure.path)).c_str());
    PlatformMessageBox("メッセージ", "ファイルの読み込みエラー");
    return 1;  // a failed start must not look like success
  }

  BestColorPercent = 0.0f;
  BestScore = 0;
  ChangeScene(scene::kTitle);
  QuitRequested = 0;

  while (KitPumpMessages() == 0 && QuitRequested == 0) {
    KitClear();
    switch (Scene) {
      case scene::kOpening:
        OpeningFrame();
        break;
      case scene::kTitle:
        TitleFrame();
        break;
      case scene::kPlay:
        PlayFrame();
        break;
      case scene::kEnding:
        EndingFrame();
        break;
      default:
        break;
    }
    FrameCount += 1;
    StageFrame += 1;
    // A close asked for inside the frame (a story's own loop reached the frame
    // limit) leaves it unshown, and a frame not shown has no trace line.
    const std::uint64_t shownBefore = KitGetStats().presents;
    KitPresent();
    if (AfterFramePresented && KitGetStats().presents != shownBefore) AfterFramePresented();
  }
  KitEnd();
  return 0;
}
