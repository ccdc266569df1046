// The boss warning has no picture of its own and keeps its state in the phase
// picture's fields of the stage timeline. These names say what each holds
// while StagePhase is the warning.
#pragma once

#include "app/shoot_game.h"

namespace warning {

// 0 while the red darkens, 1 while it comes back to full brightness.
constexpr float kDarkening = 0.0f;
constexpr float kBrightening = 1.0f;
// Two blinks of two halves each, then the boss comes.
constexpr float kHalfBlinksBeforeBoss = 4.0f;

// Which boss comes after the warning, kept in PhaseStep.
enum : int { kBossAfterStageOne = 1, kBossAfterStageTwo = 2 };

inline int& ComingBoss(ShootGame& game) {
  return game.PhaseStep;
}

inline float& BlinkDirection(ShootGame& game) {
  return game.PicX;
}
inline float& HalfBlinks(ShootGame& game) {
  return game.PicY;
}
// Whether the caution sound is to play this frame: kCautionDue or kCautionNone.
constexpr float kCautionNone = 0.0f;
constexpr float kCautionDue = 1.0f;
inline float& CautionRequest(ShootGame& game) {
  return game.PicVX;
}

}  // namespace warning
