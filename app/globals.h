// The few values every part of the game shares: frame counters, the run's
// score values, the gauge, the sound table and the current music.
#pragma once

#include <array>
#include <vector>

struct OptionPoint {
  float x = 0.0f;
  float y = 0.0f;
};

extern std::array<int, 8> ShotImages;
extern unsigned FrameCount;
extern unsigned StageFrame;
extern float ColorPercent;
extern int Score;
extern std::array<OptionPoint, 2> OptionPos;
extern int CpGauge;
extern std::vector<int> SoundSlots;
extern int CurrentBgm;

// Puts every global back to its program-start value (used by tests).
void ResetGlobals();
