#include "stage/stage_script.h"

#include <algorithm>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "play/digits.h"
#include "play/play_values.h"
#include "play/ship.h"
#include "stage/spawn.h"
#include "stage/stage_phases.h"

namespace {

constexpr int kFullBrightness = 255;

// Stage frames at which the clear and game-over pictures start moving, and at
// which the clear pictures' fade-out starts.
constexpr unsigned kPictureStartFrame = 100;
constexpr unsigned kStageClearFadeFrame = 500;
constexpr unsigned kFinalResultsFadeFrame = 800;

// Brightness steps a frame: the stages fade in, the clear pictures fade out,
// the boss warning blinks.
constexpr int kStageOneFadeIn = 1;
constexpr int kStageTwoFadeIn = 5;
constexpr int kStageClearFadeOut = 3;
constexpr int kFinalResultsFadeOut = 2;
constexpr int kWarningBlinkStep = 4;

// The clear picture: where it starts, how it falls and bounces, and where it
// rests above the final results. A larger divisor bounces lower.
constexpr float kStageClearPictureSpeedX = 2.0f;
constexpr float kFinalResultsPictureX = 256.0f;
constexpr float kClearPictureGravity = 0.1f;
constexpr float kClearPictureFloorY = 668.0f;
constexpr float kStageClearBounceDivisor = 1.5f;
constexpr float kFinalResultsBounceDivisor = 1.2f;
constexpr float kFinalResultsRestY = 200.0f;

// The final results: rows of 50-pixel digits right of their captions.
constexpr int kDigitSize = 50;
constexpr int kDigitLeft = 512;
constexpr int kDigitStep = 45;
constexpr int kScoreRowTop = 356;
constexpr int kPercentRowTop = 514;
constexpr int kCaptionLeft = 256;
constexpr int kScoreCaptionTop = 350;
constexpr int kScoreCaptionBottom = 414;
constexpr int kColorCaptionTop = 450;
constexpr int kColorCaptionBottom = 578;

int DigitColumn(int index) {
  return kDigitLeft + kDigitStep * index;
}

void SetBrightness(int level) {
  KitSetBright(level, level, level);
}

void DrawPicture(const ShootGame& game, int image) {
  KitDrawImage(static_cast<int>(game.PicX), static_cast<int>(game.PicY), image, 1);
}

int FontImage(const ShootGame& game, int index) {
  return game.FontImages[static_cast<std::size_t>(index)];
}

void DrawDigit(const ShootGame& game, int digit, int left, int top) {
  digit = std::clamp(digit, 0, 9);
  KitDrawStretched(left, top, left + kDigitSize, top + kDigitSize, FontImage(game, digit), 1);
}

void DrawResults(const ShootGame& game) {
  // Every digit is kept to 0..9 (DrawDigit), the thousands modulo 10 first.
  const std::array<int, 4> score = ScoreDigits(Score);
  DrawDigit(game, score[0] % 10, DigitColumn(0), kScoreRowTop);
  DrawDigit(game, score[1], DigitColumn(1), kScoreRowTop);
  DrawDigit(game, score[2], DigitColumn(2), kScoreRowTop);
  DrawDigit(game, score[3], DigitColumn(3), kScoreRowTop);
  KitDrawStretched(kCaptionLeft, kScoreCaptionTop, kDigitLeft, kScoreCaptionBottom,
                   FontImage(game, font_image::kScoreCaption), 1);

  const std::array<int, 3> percent = ColorPercentDigits(ColorPercent);
  DrawDigit(game, std::min(percent[0], 9), DigitColumn(0), kPercentRowTop);
  DrawDigit(game, std::min(percent[1], 9), DigitColumn(1), kPercentRowTop);
  DrawDigit(game, percent[2], DigitColumn(2), kPercentRowTop);
  KitDrawStretched(DigitColumn(3), kPercentRowTop, DigitColumn(3) + kDigitSize,
                   kPercentRowTop + kDigitSize, FontImage(game, font_image::kPercentSign), 1);
  KitDrawStretched(kCaptionLeft, kColorCaptionTop, kDigitLeft, kColorCaptionBottom,
                   FontImage(game, font_image::kColorCaption), 1);
}

void MovePicture(ShootGame& game) {
  game.PicX += game.PicVX;
  game.PicY += game.PicVY;
}

// The clear picture falls under gravity and bounces once off the floor,
// losing speed by the given divisor.
void FallAndBounce(ShootGame& game, float bounceDivisor) {
  game.PicVY += kClearPictureGravity;
  if (game.PicY > kClearPictureFloorY && game.PhaseStep == picture_step::kMoving) {
    game.PicVY = -(game.PicVY / bounceDivisor);
    game.PhaseStep = picture_step::kBounced;
  }
}

void RunStage(ShootGame& game, int musicSlot, int fadeInStep) {
  SwitchBgm(musicSlot);
  RunSchedule(game);
  if (game.FadeLevel < kFullBrightness) {
    game.FadeLevel += fadeInStep;
    SetBrightness(game.FadeLevel);
  }
}

void RunFirstBoss(ShootGame& game) {
  SwitchBgm(sound_slot::kFirstBossMusic);
  if (game.BossDownFlag != flag::kOn) return;
  StageFrame = 0;
  game.BossDownFlag = flag::kOff;
  game.StagePhase = stage_phase::kStageClear;
  StopSlotSound(sound_slot::kFirstBossMusic);
  game.PicX = 0.0f;
  game.PicY = 0.0f;
  game.PicVX = kStageClearPictureSpeedX;
  game.PicVY = 0.0f;
  game.FadeLevel = kFullBrightness;
  game.PhaseStep = picture_step::kWaiting;
  SwitchBgm(sound_slot::kClearMusic);
}

// Boss2 follows Boss1 at once, with no warning.
void RunSecondBoss(ShootGame& game) {
  SwitchBgm(sound_slot::kSecondBossMusic);
  if (game.BossDownFlag != flag::kOn) return;
  SpawnEnemy(game.EnemyGroup, EnemyKind::kBoss2, 0.0f, 0.0f);
  game.BossDownFlag = flag::kOff;
  game.StagePhase = stage_phase::kThirdBoss;
}

void RunThirdBoss(ShootGame& game) {
  SwitchBgm(sound_slot::kThirdBossMusic);
  if (game.BossDownFlag != flag::kOn) return;
  game.PicX = kFinalResultsPictureX;
  StageFrame = 0;
  game.StagePhase = stage_phase::kFinalResults;
  game.PicY = 0.0f;
  game.FadeLevel = kFullBrightness;
  game.PicVX = 0.0f;
  game.PhaseStep = picture_step::kWaiting;
  game.PicVY = 0.0f;
  SwitchBgm(sound_slot::kClearMusic);
  StopSlotSound(sound_slot::kThirdBossMusic);
}

// The clear picture drops in, bounces once and falls out; then the screen
// fades out and stage 2 begins with the ship sliding in.
void RunStageClear(ShootGame& game) {
  if (game.PhaseStep == picture_step::kMoving || game.PhaseStep == picture_step::kBounced) {
    DrawPicture(game, FontImage(game, font_image::kClear));
    FallAndBounce(game, kStageClearBounceDivisor);
    MovePicture(game);
  }
  if (game.PhaseStep == picture_step::kFadingOut) {
    game.FadeLevel -= kStageClearFadeOut;
    if (game.FadeLevel <= 0) {
      game.StagePhase = stage_phase::kStageTwo;
      PlaceShipAtStart(game);
    }
  }
  SetBrightness(game.FadeLevel);
  if (StageFrame == kPictureStartFrame) {
    game.PhaseStep = picture_step::kMoving;
  } else if (StageFrame == kStageClearFadeFrame) {
    game.PhaseStep = picture_step::kFadingOut;
  }
}

// The clear picture drops in, bounces once and comes to rest where it first
// rises above its resting height, with the score and colour under it; then the screen
// fades out into the ending.
void RunFinalResults(ShootGame& game) {
  if (game.PhaseStep == picture_step::kMoving || game.PhaseStep == picture_step::kBounced) {
    DrawPicture(game, FontImage(game, font_image::kClear));
    FallAndBounce(game, kFinalResultsBounceDivisor);
    if (game.PicY < kFinalResultsRestY && game.PhaseStep == picture_step::kBounced) {
      game.PicVY = 0.0f;
      DrawResults(game);
    }
    MovePicture(game);
  }
  if (game.PhaseStep == picture_step::kFadingOut) game.FadeLevel -= kFinalResultsFadeOut;
  SetBrightness(game.FadeLevel);
  if (game.FadeLevel <= 0) {
    game.ChangeScene(scene::kEnding);
    game.EndingRoute = ColorPercent == 100.0f ? ending_route::kFullColor : ending_route::kPartColor;
  }
  if (StageFrame == kPictureStartFrame) {
    game.PhaseStep = picture_step::kMoving;
  } else if (StageFrame == kFinalResultsFadeFrame) {
    game.PhaseStep = picture_step::kFadingOut;
  }
}

// The game-over picture slides in from the right; once it has passed the left
// edge the screen fades out into the title.
void RunGameOver(ShootGame& game) {
  if (game.PhaseStep == picture_step::kAwaitingGameOverPicture) {
    SetBrightness(kFullBrightness);
    return;
  }
  if (StageFrame == kPictureStartFrame) game.PhaseStep = picture_step::kMoving;
  if (game.PhaseStep == picture_step::kMoving) {
    DrawPicture(game, FontImage(game, font_image::kGameOver));
    MovePicture(game);
    if (game.PicX < 0.0f) game.FadeLevel -= 1;
  }
  SetBrightness(game.FadeLevel);
  if (game.FadeLevel < 0) game.ChangeScene(scene::kTitle);
}

// Two red blinks with the caution sound at each return to full brightness.
void RunBossWarning(ShootGame& game) {
  BossWarning& warning = game.Warning;
  if (!warning.brightening) {
    KitSetBright(kFullBrightness, game.FadeLevel, game.FadeLevel);
    game.FadeLevel -= kWarningBlinkStep;
    if (game.FadeLevel < 0) {
      game.FadeLevel = 0;
      warning.brightening = true;
      warning.halfBlinks += 1;
    }
  }
  if (warning.brightening) {
    KitSetBright(kFullBrightness, game.FadeLevel, game.FadeLevel);
    game.FadeLevel += kWarningBlinkStep;
    if (game.FadeLevel >= kFullBrightness) {
      game.FadeLevel = kFullBrightness;
      warning.brightening = false;
      warning.halfBlinks += 1;
      warning.cautionDue = true;
    }
  }
  if (warning.cautionDue) {
    PlaySe(sound_slot::kCaution);
    warning.cautionDue = false;
  }
  if (warning.halfBlinks == BossWarning::kHalfBlinksBeforeBoss) {
    SpawnEnemy(game.EnemyGroup, warning.comingBoss, 0.0f, 0.0f);
    game.StagePhase = warning.fightPhase;
  }
}

}  // namespace

void RunStageScript(ShootGame& game) {
  if (game.GameOverFlag != flag::kOff) {
    if (game.StagePhase != stage_phase::kGameOverRun) {
      game.PhaseStep = picture_step::kAwaitingGameOverPicture;
    }
    game.StagePhase = stage_phase::kGameOverRun;
  }
  switch (game.StagePhase) {
    case stage_phase::kStageOne:
      RunStage(game, sound_slot::kStageOneMusic, kStageOneFadeIn);
      break;
    case stage_phase::kStageTwo:
      RunStage(game, sound_slot::kStageTwoMusic, kStageTwoFadeIn);
      break;
    case stage_phase::kFirstBoss:
      RunFirstBoss(game);
      break;
    case stage_phase::kSecondBoss:
      RunSecondBoss(game);
      break;
    case stage_phase::kThirdBoss:
      RunThirdBoss(game);
      break;
    case stage_phase::kStageClear:
      RunStageClear(game);
      break;
    case stage_phase::kFinalResults:
      RunFinalResults(game);
      break;
    case stage_phase::kGameOverRun:
      RunGameOver(game);
      break;
    case stage_phase::kBossWarning:
      RunBossWarning(game);
      break;
    default:
      break;
  }
}
