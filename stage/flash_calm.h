// Reduced flashing. Boss2, below an eighth of its life in its last phase,
// covers half the way to the next corner of its route every frame and so hops
// between corners about every five frames: the areas at the edges of its large
// grey picture would turn from the dark background to the boss and back more
// than three times a second. With the setting on, the boss is drawn there at
// lowered brightness, where it is and as it is, so that those areas change
// by less than a flash does. Only the picture changes, never the game.
#pragma once

#include "play/chara.h"

// Lowers the brightness for the boss's picture while it lives, when the
// boss is one that darts and the setting is on; puts it back after.
class CalmBossDrawing {
 public:
  CalmBossDrawing(const CharaRecord& boss, bool reduceFlashing);
  ~CalmBossDrawing();
  CalmBossDrawing(const CalmBossDrawing&) = delete;
  CalmBossDrawing& operator=(const CalmBossDrawing&) = delete;

  // The share of the brightness the darting boss is drawn with, in 256ths:
  // half. Measured with tools/flash_check over that stretch of a won game,
  // the worst second's transitions of one area go 7 at 235, 6 at 215, 1 at
  // 170 and 0 at 128 (without: 8; a second fails at 7); half keeps a wide
  // margin for other paths and bombs, and the boss plainly in sight.
  static constexpr int kCalmShare = 128;
  // Whether this boss darts from corner to corner now.
  static bool Darts(const CharaRecord& boss);

 private:
  bool calmed_ = false;
  int r_ = 255, g_ = 255, b_ = 255;  // the brightness to put back
};
