// The title screen: the falling logo, the menu that slides in, the portrait,
// the best values, the two title tunes and the endless-lives toggle.
#include "app/globals.h"
#include "app/shoot_game.h"
#include "platform/kit.h"
#include "play/play_values.h"
#include "scenes/best_values.h"

namespace {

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

// The menu's entries, as MenuChoice holds them.
namespace menu_entry {
enum : int { kStart = 0, kEnd = 1 };
}  // namespace menu_entry

// At exactly 80 % the bright tune plays (< 80 keeps the normal one) but the
// colour picture is not yet drawn over the grey one (> 80): two thresholds
// of the game's own that meet at 80 without sharing it.
void PlayTitleTune() {
  SwitchBgm(ColorPercent < kBrightTitlePercent ? sound_slot::kTitleTuneNormal
                                               : sound_slot::kTitleTuneBright);
}

void MoveMenuCursor(ShootGame& game) {
  if (game.MenuGrow < kFullGrow) game.MenuGrow += 2;
  const int held = KitPadState();
  if ((held & pad::kUp) && game.MenuChoice == menu_entry::kEnd) {
    game.MenuChoice = menu_entry::kStart;
    game.MenuGrow = 0;
    PlaySe(sound_slot::kCursor);
  }
  if ((held & pad::kDown) && game.MenuChoice == menu_entry::kStart) {
    game.MenuChoice = menu_entry::kEnd;
    game.MenuGrow = 0;
    PlaySe(sound_slot::kCursor);
  }
}

void DrawTitleScreen(const ShootGame& game) {
  const auto& images = game.TitleImages;
  KitDrawImage(0, 0, images[title_image::kBackground], 0);
  if (ColorPercent > kBrightTitlePercent)
    KitDrawImage(0, 0, images[title_image::kBrightOverlay], 0);
  KitDrawImage(kLogoX, kLogoY - game.LogoOffset, images[title_image::kLogo], 1);
  const int portrait =
      PortraitBlinks(StageFrame) ? title_image::kPortraitBlink : title_image::kPortrait;
  KitDrawStretched(kPortraitX, kPortraitY, kPortraitX + game.PortraitSize,
                   kPortraitY + game.PortraitSize, images[portrait], 1);
  const int startGrow = game.MenuChoice == menu_entry::kStart ? game.MenuGrow : 0;
  const int endGrow = game.MenuChoice == menu_entry::kEnd ? game.MenuGrow : 0;
  DrawMenuEntry(images[title_image::kStartEntry], game.MenuOffset + kStartEntryTop,
                game.MenuOffset + kStartEntryBottom, startGrow);
  DrawMenuEntry(images[title_image::kEndEntry], game.MenuOffset + kEndEntryTop,
                game.MenuOffset + kEndEntryBottom, endGrow);
}

// The logo falls and bounces ten times, then the menu slides in and the
// portrait grows.
void AdvanceTitleIntro(ShootGame& game) {
  if (game.TitlePhase < title_phase::kLogoBounced) {
    game.LogoVelocity -= 1;
    game.LogoOffset += game.LogoVelocity;
    if (game.LogoOffset < 1) {
      game.LogoVelocity = -5 - game.LogoVelocity;  // each bounce a little lower
      game.TitlePhase += 1;
      game.LogoOffset = 0;
    }
    return;
  }
  if (game.MenuOffset >= kMenuSlideStep) game.MenuOffset -= kMenuSlideStep;
  if (game.PortraitSize < kFullPortrait) game.PortraitSize += kPortraitGrowStep;
  // Already true on the first slide-in frame, so deciding works from then on.
  if (game.PortraitSize < kFullPortrait && game.MenuOffset >= kMenuSlideStep) {
    game.TitlePhase = title_phase::kMenuReady;
  }
}

void ToggleEndlessLives(ShootGame& game) {
  if (KitKeyDown(dik::kSpace) && game.ModeCooldown < 0) {
    game.PlayMode += 1;
    game.ModeCooldown = kModeCooldownFrames;
    if (game.PlayMode >= play_mode::kCount) game.PlayMode = play_mode::kNormal;
  }
  game.ModeCooldown -= 1;
}

// Takes effect on the next frame's drawing: endless lives tint the title blue.
void TintForPlayMode(int playMode) {
  if (playMode == play_mode::kEndless) {
    KitSetBright(100, 100, 255);
  } else {
    KitSetBright(255, 255, 255);
  }
}

}  // namespace

void ShootGame::ResetTitle() {
  MenuChoice = menu_entry::kStart;
  MenuGrow = 0;
  TitlePhase = title_phase::kFalling;
  LogoOffset = kLogoStartOffset;
  LogoVelocity = -1;
  MenuOffset = kMenuStartOffset;
  PortraitSize = 0;
  PlayMode = play_mode::kNormal;
  ModeCooldown = 0;
}

void ShootGame::TitleFrame() {
  PlayTitleTune();
  MoveMenuCursor(*this);
  DrawTitleScreen(*this);
  AdvanceTitleIntro(*this);
  if (TitlePhase == title_phase::kMenuReady && (KitPadState() & pad::kShot)) {
    PlaySe(sound_slot::kDecide);
    StoryPage = 0;
    ChangeScene(MenuChoice == menu_entry::kStart ? scene::kOpening : scene::kQuit);
  }
  DrawBestColorPercent(FontImages, ColorPercent);
  DrawHiScore(FontImages, Score);
  ToggleEndlessLives(*this);
  TintForPlayMode(PlayMode);
}
