#include <algorithm>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "platform/kit.h"
#include "play/play_values.h"

void ShootGame::ChangeScene(int number) {
  if (number == Scene) return;
  Scene = number;
  KitSetBright(255, 255, 255);
  if (number == scene::kTitle) {
    ResetTitle();
    // The title shows the better of the saved best and the last run's values.
    if (BestColorPercent > ColorPercent) SetColorPercent(BestColorPercent);
    if (Score < BestScore) Score = std::clamp(BestScore, 0, 9999);
  }
  if (number == scene::kEnding) StoryPage = 0;
  if (number == scene::kQuit) QuitRequested = 1;
  if (number == scene::kPlay) {
    ResetPlay();
    BestColorPercent = ColorPercent;
    BestScore = Score;
    Score = 0;
    SetColorPercent(0.0f);
  }
}
