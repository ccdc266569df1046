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

// The colour percentage from which the title is bright and plays its bright tune.
constexpr float kBrightTitlePercent = 80.0f;

// Layout: the logo falls from above to its place; the menu entries slide up
// from below; the portrait grows from its top left corner.
constexpr int kLogoX = 254;
constexpr int kLogoY = 50;
constexpr int kLogoStartOffset = 300;
constexpr int kMenuStartOffset = 500;
constexpr int kMenuSlideStep = 10;
constexpr int kMenuLeft = 394;
constexpr int kMenuRight = 872;
constexpr int kStartEntryTop = 300;
constexpr int kStartEntryBottom = 516;
constexpr int kEndEntryTop = 490;
constexpr int kEndEntryBottom = 716;
constexpr int kPortraitX = 30;
constexpr int kPortraitY = 350;
constexpr int kPortraitGrowStep = 5;

// The portrait blinks for 4 frames every 100 and every 250 stage frames.
constexpr unsigned kBlinkFrames = 4;
constexpr unsigned kBlinkPeriod = 100;
constexpr unsigned kSecondBlinkPeriod = 250;

bool PortraitBlinks(unsigned stageFrame) {
  return stageFrame % kBlinkPeriod < kBlinkFrames || stageFrame % kSecondBlinkPeriod < kBlinkFrames;
}

// An entry's rectangle, widened on all sides by `grow`.
void DrawMenuEntry(int image, int top, int bottom, int grow) {
  KitDrawStretched(kMenuLeft - grow, top - grow, kMenuRight + grow, bottom + grow, image, 1);
}

}  // namespace

void ShootGame::ResetTitle() {
  MenuChoice = 0;
  MenuGrow = 0;
  TitlePhase = 0;
  LogoOffset = kLogoStartOffset;
  LogoVelocity = -1;
  MenuOffset = kMenuStartOffset;
  PortraitSize = 0;
  PlayMode = 0;
  ModeCooldown = 0;
}

void ShootGame::TitleFrame() {
  SwitchBgm(ColorPercent < kBrightTitlePercent ? sound_slot::kTitleTuneNormal
                                               : sound_slot::kTitleTuneBright);

  if (MenuGrow < kFullGrow) MenuGrow += 2;
  const int held = KitPadState(kKeyboardAndPad1);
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
  if (ColorPercent > kBrightTitlePercent)
    KitDrawImage(0, 0, TitleImages[title_image::kBrightOverlay], 0);
  KitDrawImage(kLogoX, kLogoY - LogoOffset, TitleImages[title_image::kLogo], 1);
  const int portrait =
      PortraitBlinks(StageFrame) ? title_image::kPortraitBlink : title_image::kPortrait;
  KitDrawStretched(kPortraitX, kPortraitY, kPortraitX + PortraitSize, kPortraitY + PortraitSize,
                   TitleImages[portrait], 1);
  DrawMenuEntry(TitleImages[title_image::kStartEntry], MenuOffset + kStartEntryTop,
                MenuOffset + kStartEntryBottom, MenuChoice == 0 ? MenuGrow : 0);
  DrawMenuEntry(TitleImages[title_image::kEndEntry], MenuOffset + kEndEntryTop,
                MenuOffset + kEndEntryBottom, MenuChoice == 1 ? MenuGrow : 0);

  if (TitlePhase < kLogoBounces) {
    LogoVelocity -= 1;
    LogoOffset += LogoVelocity;
    if (LogoOffset < 1) {
      LogoVelocity = -5 - LogoVelocity;  // each bounce a little lower
      TitlePhase += 1;
      LogoOffset = 0;
    }
  } else {
    if (MenuOffset >= kMenuSlideStep) MenuOffset -= kMenuSlideStep;
    if (PortraitSize < kFullPortrait) PortraitSize += kPortraitGrowStep;
    // Already true on the first slide-in frame, so deciding works from then on.
    if (PortraitSize < kFullPortrait && MenuOffset >= kMenuSlideStep) TitlePhase = kMenuReady;
  }

  if (TitlePhase == kMenuReady && (KitPadState(kKeyboardAndPad1) & pad::kShot)) {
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
