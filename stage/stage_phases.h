// The values of ShootGame::StagePhase.
#pragma once

namespace stage_phase {
enum : int {
  kNone = 0,  // before the first play
  kStageOne = 1,
  kStageTwo = 2,
  kFirstBoss = 3,
  kSecondBoss = 4,
  kThirdBoss = 5,
  kStageClear = 6,
  kFinalResults = 7,
  kGameOverRun = 8,
  kBossWarning = 9,
};
}  // namespace stage_phase

// ShootGame::PhaseStep while a phase with a moving picture runs (the stage
// clear, the final results, the game-over run).
namespace picture_step {
enum : int {
  kMoving = 0,     // the clear picture falls, the game-over picture slides
  kBounced = 1,    // the clear picture has bounced off the floor
  kFadingOut = 2,  // the clear pictures' fade-out
  kWaiting = 3,    // still, until the stage frame at which the picture starts
  // The game-over run before the play scene has set up its picture: the ship
  // is still sliding in after the last hit.
  kAwaitingGameOverPicture = 4,
};
}  // namespace picture_step
