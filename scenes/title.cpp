// The title screen: the falling logo, the menu that slides in, the portrait,
// the best values, the two title tunes and the endless-lives toggle.
#include "app/globals.h"
#include "app/shoot_game.h"
#include "platform/kit.h"
#include "play/play_values.h"
#include "scenes/best_values.h"

namespace {

constexpr int kLogoBounces = 10;
constexpr int kMenuReady = 20;
constexpr int kFullPortrait = 300;
constexpr int kFullGrow = 30;
constexpr int kModeCooldownFrames = 50;

bool PortraitBlinks(unsigned stageFrame) {
  return stageFrame % 100 <= 3 || stageFrame % 250 <= 3;
}

// An entry's rectangle, widened on all sides by `grow`.
void DrawMenuEntry(int image, int top, int bottom, int grow) {
  KitDrawStretched(394 - grow, top - grow, 872 + grow, bottom + grow, image, 1);
}

}  // namespace

void ShootGame::ResetTitle() {
  MenuChoice = 0;
  MenuGrow = 0;
  TitlePhase = 0;
  LogoOffset = 300;
  LogoVelocity = -1;
  MenuOffset = 500;
  PortraitSize = 0;
  PlayMode = 0;
  ModeCooldown = 0;
}

void ShootGame::TitleFrame() {
  SwitchBgm(ColorPercent < 80.0f ? sound_slot::kTitleTuneNormal : sound_slot::kTitleTuneBright);

  if (MenuGrow < kFullGrow) MenuGrow += 2;
  const int held = KitPadState(4097);
  if ((held & pad::kUp) && MenuChoice == 1) {
    MenuChoice = 0;
    MenuGrow = 0;
    PlaySe(sound_slot::kCursor);
  }
  if ((held & pad::kDown) && MenuChoice == 0) {
    MenuChoice = 1;
    MenuGrow = 0;
    PlaySe(sound_slot::kCursor);
  }

  KitDrawImage(0, 0, TitleImages[title_image::kBackground], 0);
  if (ColorPercent > 80.0f) KitDrawImage(0, 0, TitleImages[title_image::kBrightOverlay], 0);
  KitDrawImage(254, 50 - LogoOffset, TitleImages[title_image::kLogo], 1);
  const int portrait =
      PortraitBlinks(StageFrame) ? title_image::kPortraitBlink : title_image::kPortrait;
  KitDrawStretched(30, 350, 30 + PortraitSize, 350 + PortraitSize, TitleImages[portrait], 1);
  DrawMenuEntry(TitleImages[title_image::kStartEntry], MenuOffset + 300, MenuOffset + 516,
                MenuChoice == 0 ? MenuGrow : 0);
  DrawMenuEntry(TitleImages[title_image::kEndEntry], MenuOffset + 490, MenuOffset + 716,
                MenuChoice == 1 ? MenuGrow : 0);

  if (TitlePhase < kLogoBounces) {
    LogoVelocity -= 1;
    LogoOffset += LogoVelocity;
    if (LogoOffset < 1) {
      LogoVelocity = -5 - LogoVelocity;  // each bounce a little lower
      TitlePhase += 1;
      LogoOffset = 0;
    }
  } else {
    if (MenuOffset >= 10) MenuOffset -= 10;
    if (PortraitSize < kFullPortrait) PortraitSize += 5;
    // Already true on the first slide-in frame, so deciding works from then on.
    if (PortraitSize < kFullPortrait && MenuOffset >= 10) TitlePhase = kMenuReady;
  }

  if (TitlePhase == kMenuReady && (KitPadState(4097) & pad::kShot)) {
    PlaySe(sound_slot::kDecide);
    StoryPage = 0;
    ChangeScene(MenuChoice == 0 ? scene::kOpening : scene::kQuit);
  }

  DrawBestColorPercent(FontImages, ColorPercent);
  DrawHiScore(FontImages, Score);

  if (KitKeyDown(dik::kSpace) && ModeCooldown < 0) {
    PlayMode += 1;
    ModeCooldown = kModeCooldownFrames;
    if (PlayMode >= 2) PlayMode = 0;
  }
  ModeCooldown -= 1;

  // Takes effect on the next frame's drawing: endless lives tint the title blue.
  if (PlayMode == 1) {
    KitSetBright(100, 100, 255);
  } else {
    KitSetBright(255, 255, 255);
  }
}
