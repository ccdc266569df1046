// The values of ShootGame::StagePhase.
#pragma once

namespace stage_phase {
constexpr int kStageOne = 1;
constexpr int kStageTwo = 2;
constexpr int kFirstBoss = 3;
constexpr int kSecondBoss = 4;
constexpr int kThirdBoss = 5;
constexpr int kStageClear = 6;
constexpr int kFinalResults = 7;
constexpr int kGameOverRun = 8;
constexpr int kBossWarning = 9;
}  // namespace stage_phase
