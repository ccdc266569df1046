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
#include "stage/warning_state.h"

namespace {

// PhaseStep while the game-over run waits for the play scene to set up its
// picture: the ship is still sliding in after the last hit, so nothing is
// drawn and the screen keeps full brightness.
constexpr int kAwaitingGameOverPicture = 4;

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
  KitDrawStretched(left, top, left + 50, top + 50, FontImage(game, digit), 1);
}

void DrawResults(const ShootGame& game) {
  // Every digit is kept to 0..9 (DrawDigit), the thousands modulo 10 first.
  const std::array<int, 4> score = ScoreDigits(Score);
  DrawDigit(game, score[0] % 10, 512, 356);
  DrawDigit(game, score[1], 557, 356);
  DrawDigit(game, score[2], 602, 356);
  DrawDigit(game, score[3], 647, 356);
  KitDrawStretched(256, 350, 512, 414, FontImage(game, font_image::kScoreCaption), 1);

  const std::array<int, 3> percent = ColorPercentDigits(ColorPercent);
  DrawDigit(game, std::min(percent[0], 9), 512, 514);
  DrawDigit(game, std::min(percent[1], 9), 557, 514);
  DrawDigit(game, percent[2], 602, 514);
  KitDrawStretched(647, 514, 697, 564, FontImage(game, font_image::kPercentSign), 1);
  KitDrawStretched(256, 450, 512, 578, FontImage(game, font_image::kColorCaption), 1);
}

void MovePicture(ShootGame& game) {
  game.PicX += game.PicVX;
  game.PicY += game.PicVY;
}

// The clear picture falls under gravity and bounces once off y = 668, losing
// speed by the given divisor; PhaseStep 1 marks the bounce.
void DrawFallingClearPicture(ShootGame& game, float bounceDivisor) {
  DrawPicture(game, FontImage(game, font_image::kClear));
  game.PicVY += 0.1f;
  if (game.PicY > 668.0f && game.PhaseStep == 0) {
    game.PicVY = -(game.PicVY / bounceDivisor);
    game.PhaseStep = 1;
  }
}

void RunStage(ShootGame& game, int musicSlot, int fadeInStep) {
  SwitchBgm(musicSlot);
  RunSchedule(game);
  if (game.FadeLevel < 255) {
    game.FadeLevel += fadeInStep;
    SetBrightness(game.FadeLevel);
  }
}

void RunFirstBoss(ShootGame& game) {
  SwitchBgm(sound_slot::kFirstBossMusic);
  if (game.BossDownFlag != 1) return;
  StageFrame = 0;
  game.BossDownFlag = 0;
  game.StagePhase = stage_phase::kStageClear;
  StopSlotSound(sound_slot::kFirstBossMusic);
  game.PicX = 0.0f;
  game.PicY = 0.0f;
  game.PicVX = 2.0f;
  game.PicVY = 0.0f;
  game.FadeLevel = 255;
  game.PhaseStep = 3;
  SwitchBgm(sound_slot::kClearMusic);
}

// Boss2 follows Boss1 at once, with no warning.
void RunSecondBoss(ShootGame& game) {
  SwitchBgm(sound_slot::kSecondBossMusic);
  if (game.BossDownFlag != 1) return;
  SpawnEnemy(game.EnemyGroup, 0, 2, 0.0f, 0.0f);
  game.BossDownFlag = 0;
  game.StagePhase = stage_phase::kThirdBoss;
}

void RunThirdBoss(ShootGame& game) {
  SwitchBgm(sound_slot::kThirdBossMusic);
  if (game.BossDownFlag != 1) return;
  game.PicX = 256.0f;
  StageFrame = 0;
  game.StagePhase = stage_phase::kFinalResults;
  game.PicY = 0.0f;
  game.FadeLevel = 255;
  game.PicVX = 0.0f;
  game.PhaseStep = 3;
  game.PicVY = 0.0f;
  SwitchBgm(sound_slot::kClearMusic);
  StopSlotSound(sound_slot::kThirdBossMusic);
}

// The clear picture drops in, bounces once and falls out; then the screen
// fades out and stage 2 begins with the ship sliding in.
void RunStageClear(ShootGame& game) {
  if (game.PhaseStep == 0 || game.PhaseStep == 1) {
    DrawFallingClearPicture(game, 1.5f);
    MovePicture(game);
  }
  if (game.PhaseStep == 2) {
    game.FadeLevel -= 3;
    if (game.FadeLevel <= 0) {
      game.StagePhase = stage_phase::kStageTwo;
      PlaceShipAtStart(game);
    }
  }
  SetBrightness(game.FadeLevel);
  if (StageFrame == 100) {
    game.PhaseStep = 0;
  } else if (StageFrame == 500) {
    game.PhaseStep = 2;
  }
}

// The clear picture drops in, bounces once and comes to rest where it first
// rises above y = 200, with the score and colour under it; then the screen
// fades out into the ending.
void RunFinalResults(ShootGame& game) {
  if (game.PhaseStep == 0 || game.PhaseStep == 1) {
    DrawFallingClearPicture(game, 1.2f);
    if (game.PicY < 200.0f && game.PhaseStep == 1) {
      game.PicVY = 0.0f;
      DrawResults(game);
    }
    MovePicture(game);
  }
  if (game.PhaseStep == 2) game.FadeLevel -= 2;
  SetBrightness(game.FadeLevel);
  if (game.FadeLevel <= 0) {
    game.ChangeScene(scene::kEnding);
    game.EndingRoute = ColorPercent == 100.0f ? 0 : 1;
  }
  if (StageFrame == 100) {
    game.PhaseStep = 0;
  } else if (StageFrame == 800) {
    game.PhaseStep = 2;
  }
}

// The game-over picture slides in from the right; once it has passed the left
// edge the screen fades out into the title.
void RunGameOver(ShootGame& game) {
  if (game.PhaseStep == kAwaitingGameOverPicture) {
    SetBrightness(255);
    return;
  }
  if (StageFrame == 100) game.PhaseStep = 0;
  if (game.PhaseStep == 0) {
    DrawPicture(game, FontImage(game, font_image::kGameOver));
    MovePicture(game);
    if (game.PicX < 0.0f) game.FadeLevel -= 1;
  }
  SetBrightness(game.FadeLevel);
  if (game.FadeLevel < 0) game.ChangeScene(scene::kTitle);
}

// Two red blinks with the caution sound at each return to full brightness.
void RunBossWarning(ShootGame& game) {
  float& direction = warning::BlinkDirection(game);
  float& halfBlinks = warning::HalfBlinks(game);
  float& caution = warning::CautionRequest(game);
  if (direction == warning::kDarkening) {
    KitSetBright(255, game.FadeLevel, game.FadeLevel);
    game.FadeLevel -= 4;
    if (game.FadeLevel < 0) {
      game.FadeLevel = 0;
      direction = warning::kBrightening;
      halfBlinks += 1.0f;
    }
  }
  if (direction == warning::kBrightening) {
    KitSetBright(255, game.FadeLevel, game.FadeLevel);
    game.FadeLevel += 4;
    if (game.FadeLevel >= 255) {
      game.FadeLevel = 255;
      direction = warning::kDarkening;
      halfBlinks += 1.0f;
      caution = 1.0f;
    }
  }
  if (caution == 1.0f) {
    PlaySe(sound_slot::kCaution);
    caution = 0.0f;
  }
  if (halfBlinks == warning::kHalfBlinksBeforeBoss) {
    if (game.PhaseStep == 1) {
      SpawnEnemy(game.EnemyGroup, 0, 0, 0.0f, 0.0f);
      game.StagePhase = stage_phase::kFirstBoss;
    } else if (game.PhaseStep == 2) {
      SpawnEnemy(game.EnemyGroup, 0, 1, 0.0f, 0.0f);
      game.StagePhase = stage_phase::kSecondBoss;
    }
  }
}

}  // namespace

void RunStageScript(ShootGame& game) {
  if (game.GameOverFlag > 0) {
    if (game.StagePhase != stage_phase::kGameOverRun) {
      game.PhaseStep = kAwaitingGameOverPicture;
    }
    game.StagePhase = stage_phase::kGameOverRun;
  }
  switch (game.StagePhase) {
    case stage_phase::kStageOne:
      RunStage(game, sound_slot::kStageOneMusic, 1);
      break;
    case stage_phase::kStageTwo:
      RunStage(game, sound_slot::kStageTwoMusic, 5);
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
