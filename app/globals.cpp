/*
 * Defines the shared values in their program-start state; a new one needs the same start value
 * repeated in ResetGlobals.
 */
#include "app/globals.h"

std::array<int, 8> ShotImages{};
unsigned FrameCount = 0;
unsigned StageFrame = 0;
float ColorPercent = 0.0f;
int Score = 0;
int CpGauge = 0;
std::vector<int> SoundSlots;
int CurrentBgm = -1;

void ResetGlobals() {
  ShotImages.fill(0);
  FrameCount = 0;
  StageFrame = 0;
  ColorPercent = 0.0f;
  Score = 0;
  CpGauge = 0;
  SoundSlots.clear();
  CurrentBgm = -1;
}
