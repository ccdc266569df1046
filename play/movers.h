// The three shared movers of ShotList: each moves and draws one entry a frame.
#pragma once

#include "play/chara.h"

class BaseMover {
 public:
  virtual void Update(CharaRecord& entry, float shipX, float shipY) const = 0;

 protected:
  BaseMover() = default;
  ~BaseMover() = default;
};

// An option unit: trails a point ahead of the ship and circles it.
class YunitMover final : public BaseMover {
 public:
  void Update(CharaRecord& entry, float shipX, float shipY) const override;
};

// A note shot: flies right, lanes 2 and 3 also fall or climb.
class OnpuMover final : public BaseMover {
 public:
  void Update(CharaRecord& entry, float shipX, float shipY) const override;
};

// A bomb fragment: flies along its velocity for at most five seconds.
class BOMMover final : public BaseMover {
 public:
  void Update(CharaRecord& entry, float shipX, float shipY) const override;
};

// The one object of each mover kind, alive for the whole program.
BaseMover& TheYunitMover();
BaseMover& TheOnpuMover();
BaseMover& TheBOMMover();
