// The few values every part of the game shares: frame counters, the run's
// score values, the gauge, the sound table and the current music.
#pragma once

#include <array>
#include <vector>

extern std::array<int, 8> ShotImages;
extern unsigned FrameCount;
extern unsigned StageFrame;
extern float ColorPercent;
extern int Score;
extern int CpGauge;
extern std::vector<int> SoundSlots;
extern int CurrentBgm;

// Puts every global back to its program-start value (used by tests).
void ResetGlobals();
