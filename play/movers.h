// The three shared movers of ShotList: each moves one entry a frame, and
// draws it once every entry has moved.
#pragma once

#include "play/chara.h"

struct PlayerGroupData;

class BaseMover {
 public:
  virtual void Update(CharaRecord& entry, PlayerGroupData& group, float shipX,
                      float shipY) const = 0;
  virtual void Draw(const CharaRecord& entry, const PlayerGroupData& group) const = 0;

 protected:
  BaseMover() = default;
  ~BaseMover() = default;
};

// An option unit: trails a point ahead of the ship and circles it; where it
// is drawn is kept in the group (volleys leave from there).
class YunitMover final : public BaseMover {
 public:
  void Update(CharaRecord& entry, PlayerGroupData& group, float shipX, float shipY) const override;
  void Draw(const CharaRecord& entry, const PlayerGroupData& group) const override;
};

// A note shot: flies right, lanes 2 and 3 also fall or climb.
class OnpuMover final : public BaseMover {
 public:
  void Update(CharaRecord& entry, PlayerGroupData& group, float shipX, float shipY) const override;
  void Draw(const CharaRecord& entry, const PlayerGroupData& group) const override;
};

// A bomb fragment: flies along its velocity for at most five seconds.
class BOMMover final : public BaseMover {
 public:
  void Update(CharaRecord& entry, PlayerGroupData& group, float shipX, float shipY) const override;
  void Draw(const CharaRecord& entry, const PlayerGroupData& group) const override;
};

// The one object of each mover kind, alive for the whole program.
BaseMover& TheYunitMover();
BaseMover& TheOnpuMover();
BaseMover& TheBOMMover();
