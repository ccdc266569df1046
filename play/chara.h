// Every moving thing of the play screen is one flat CharaRecord, held by value
// in an ordered CharaList. What a field means depends on the list and the kind.
// x, y, vx, vy, life, maxLife, drawW/H, hitW/H, collide and killed mean the
// same in every list (for the ship, life is the lives left). The others:
//
//   phase      option unit: orbit angle in degrees
//   lane       option unit: which of the two (0, 1); note: lane 0 to 3
//   workA      enemy: Bouncer's floor y, Rammer's and Stepper's target x;
//              boss: route target x; bullet: gravity, or Retarget's target x
//   workB      enemy: Bouncer's gravity, target y; boss: route target y;
//              bullet: Retarget's target y
//   counterA   note: ship speed at firing; enemy: attack timer or armed flag;
//              boss: route index; bullet: Sprinkler's angle; effect: red
//   counterB   note, fragment, option: ShotImages index; enemy: RingShooter's
//              ring start; boss: attack timer; bullet: Sprinkler's and
//              Retarget's countdown; effect: green
//   counterC   boss: ring or first arm angle; effect: blue
//   counterD   boss: Boss1's second arm angle; effect: radius x 20
//   bossPhase  boss: phase 1 to 3
//   kind       enemy: 2.0 to 2.5; boss: 0, 1 or 2; bullet: motion kind;
//              effect: fade style (see HasKind below)
//   look, colour, spin   bullet: look 1 to 4, picture 0 to 6, spin angle
//   timer      bomb fragment: birth on the millisecond clock; bullet: frames
//              of flight left
//   mover      ShotList only: the shared Yunit, Onpu or BOM mover (not owned)
//   anim       ShipList only: the ship's AnimTable (not owned)
#pragma once

#include <cstddef>
#include <list>

class AnimTable;
class BaseMover;

struct CharaRecord {
  float x = 0.0f;
  float y = 0.0f;
  float phase = 0.0f;
  float lane = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
  float workA = 0.0f;
  float workB = 0.0f;
  const AnimTable* anim = nullptr;  // not owned
  int life = 0;
  float maxLife = 0.0f;
  int bossPhase = 0;
  int drawW = 0;
  int drawH = 0;
  int hitW = 0;
  int hitH = 0;
  int collide = 0;
  int killed = 0;
  int counterA = 0;
  int counterB = 0;
  int counterC = 0;
  int counterD = 0;
  int spin = 0;
  int colour = 0;
  BaseMover* mover = nullptr;  // not owned: one shared object per mover kind
  float kind = 0.0f;
  int look = 0;
  int timer = 0;
};

// Why `kind` is a float: one field serves every list, and the ordinary enemies
// are numbered in it with a tenth (2.0 to 2.5, 2.0 + the kind number SpawnEnemy
// takes / 10) beside the bosses' 0 to 2. Every value is one single-precision
// constant, written once (enemy/kinds.h, stage/bullet_kinds.h,
// play/effects.cpp); creators store it and readers compare against the same
// constant, so the comparison is exact on purpose and always goes through here.
constexpr bool HasKind(const CharaRecord& record, float recordKind) {
  return record.kind == recordKind;
}

// Records keep their place while others are appended or erased, so a walk may
// erase the record it visits and records appended during a walk are visited
// by that same walk.
class CharaList {
 public:
  using Iterator = std::list<CharaRecord>::iterator;
  using ConstIterator = std::list<CharaRecord>::const_iterator;

  // Copies the record to the end of the list.
  void AppendRecord(const CharaRecord& record) { records_.push_back(record); }
  void Clear() { records_.clear(); }
  bool Empty() const { return records_.empty(); }
  std::size_t Size() const { return records_.size(); }
  CharaRecord& First() { return records_.front(); }
  const CharaRecord& First() const { return records_.front(); }

  // Visits every record first to last; `visit(record)` returns true to erase
  // the record it was given.
  template <class Visit>
  void Walk(Visit visit) {
    for (auto it = records_.begin(); it != records_.end();) {
      if (visit(*it)) {
        it = records_.erase(it);
      } else {
        ++it;
      }
    }
  }

  Iterator begin() { return records_.begin(); }
  Iterator end() { return records_.end(); }
  ConstIterator begin() const { return records_.begin(); }
  ConstIterator end() const { return records_.end(); }

  // Records whose life is 1 or more.
  std::size_t CountLiving() const;

 private:
  std::list<CharaRecord> records_;
};
