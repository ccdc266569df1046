// The red warning before a boss: two blinks, each of two halves, with the
// caution sound at each return to full brightness; then the boss comes.
#pragma once

enum class EnemyKind : int;  // enemy/kinds.h

struct BossWarning {
  static constexpr int kHalfBlinksBeforeBoss = 4;

  bool brightening = false;  // else the red darkens
  int halfBlinks = 0;
  bool cautionDue = false;  // the caution sound plays this frame
  EnemyKind comingBoss{};
  int fightPhase = 0;  // the stage phase that fights it
};
