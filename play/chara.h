// Every moving thing of the play screen is one flat CharaRecord, held by value
// in an ordered CharaList. x, y, vx, vy, life, maxLife, drawW/H, hitW/H,
// collide and killed mean the same in every list (for the ship, life is the
// lives left); every other field has one meaning, for the records named
// beside it, and stays zero in the others.
#pragma once

#include <cstddef>
#include <list>

class AnimTable;
class BaseMover;

enum class EnemyKind : int;  // enemy/kinds.h

struct CharaRecord {
  float x = 0.0f;
  float y = 0.0f;
  float phase = 0.0f;  // option unit: orbit angle in degrees
  float lane = 0.0f;   // option unit: which of the two (0, 1); note: lane 0 to 3
  float vx = 0.0f;
  float vy = 0.0f;
  // Where it steers: Rammer, Stepper, a boss's route stop, a Retarget bullet's
  // aim.
  float targetX = 0.0f;
  float targetY = 0.0f;
  float floorY = 0.0f;              // Bouncer: the line it bounces on
  float gravity = 0.0f;             // Bouncer, a lobbed bullet: added to vy each frame
  const AnimTable* anim = nullptr;  // ShipList only: the ship's table (not owned)
  int life = 0;
  float maxLife = 0.0f;
  int bossPhase = 0;  // boss: 1 to 3
  int drawW = 0;
  int drawH = 0;
  int hitW = 0;
  int hitH = 0;
  int collide = 0;
  int killed = 0;
  // Enemy and boss: frames to its next attack (Rammer: not 0 until its one
  // attack).
  int attackTimer = 0;
  // RingShooter: its next ring's first angle; Boss0: its ring's; Boss1: its
  // first spiral's. Boss1's second spiral turns the other way.
  int ringAngle = 0;
  int secondRingAngle = 0;
  int routeIndex = 0;  // boss: the route stop that follows its target
  int turnAngle = 0;   // Sprinkler bullet: its next volley's angle
  int countdown = 0;   // Sprinkler and Retarget bullets: frames to the next volley or turn
  int shipSpeed = 0;   // note: the ship's speed when it was fired
  int image = 0;       // ShotList entries: their ShotImages index
  int red = 0, green = 0, blue = 0;  // effect: its colour
  int radius20 = 0;                  // effect: its radius x 20
  int spin = 0;                      // bullet: spin angle
  int colour = 0;                    // bullet: picture 0 to 6
  BaseMover* mover = nullptr;  // ShotList only: the shared Yunit, Onpu or BOM mover (not owned)
  EnemyKind enemyKind{};       // EnemyList, BossList: its row in enemy/kinds.h
  float kind = 0.0f;           // bullet: motion kind; effect: fade style (see HasKind below)
  int look = 0;                // bullet: look 1 to 4
  // Bomb fragment: birth on the millisecond clock; bullet: frames of flight left.
  int timer = 0;
};

// Why `kind` is a float: the bullets and effects share the field, each value is
// one single-precision constant written once (stage/bullet_kinds.h,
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
