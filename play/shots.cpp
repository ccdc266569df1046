#include "play/shots.h"

#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/movers.h"
#include "play/play_values.h"

namespace {

// A bomb: it takes this much of the gauge to start and costs this much score;
// it sends out one ring of fragments a frame for kBombRings frames, each ring
// taking one more gauge point, and the next one can start kBombCooldown
// frames after its last ring.
constexpr int kBombGaugeNeeded = 25;
constexpr int kBombScoreCost = 100;
constexpr int kBombRings = 25;
constexpr int kBombCooldown = 50;

CharaRecord OptionUnit(const CharaRecord& ship, float lane) {
  CharaRecord option;
  option.x = ship.x;
  option.y = ship.y;
  option.lane = lane;
  option.life = 500;
  option.drawW = 32;
  option.image = 7;
  option.mover = &TheYunitMover();
  return option;
}

void EmitBombRing(PlayerGroupData& group, const CharaRecord& ship) {
  float a = 0.0f;
  while (a < 360.0f) {
    const float r = static_cast<float>(Radians(a));
    CharaRecord fragment;
    fragment.x = ship.x;
    fragment.y = ship.y;
    fragment.vx = static_cast<float>(10 * std::sin(r) + KitRandom(500) * 0.01);
    fragment.vy = static_cast<float>(10 * std::cos(r) + KitRandom(500) * 0.01);
    fragment.life = 1;
    fragment.drawW = 32;
    fragment.hitW = 32;
    fragment.hitH = 32;
    fragment.collide = 1;
    fragment.image = KitRandom(6);
    fragment.timer = static_cast<int>(KitNowMs());
    fragment.mover = &TheBOMMover();
    group.ShotList.AppendRecord(fragment);
    a += static_cast<float>(10 + KitRandom(10));
  }
  group.bombFrames -= 1;
  CpGauge = std::clamp(CpGauge - 1, 0, 100);
  group.bombCooldown = kBombCooldown;
}

}  // namespace

void AddOptionsIfNone(PlayerGroupData& group, const CharaRecord& ship) {
  // Shots count as well, so lost options return only once the whole list is empty.
  if (!group.ShotList.Empty()) return;
  group.ShotList.AppendRecord(OptionUnit(ship, 0.0f));
  group.ShotList.AppendRecord(OptionUnit(ship, 1.0f));
}

void FireStep(PlayerGroupData& group, bool fireHeld, bool obeysPlayer, float shipSpeed) {
  if (!fireHeld || group.shotCooldown != 0 || !obeysPlayer) return;
  PlaySe(sound_slot::kShipShot);
  for (int i = 0; i < 4; ++i) {
    // A volley leaves from where the options were drawn last frame.
    const OptionPoint& from = group.optionPos[static_cast<std::size_t>(i % 2)];
    CharaRecord note;
    note.x = from.x;
    note.y = from.y;
    note.lane = static_cast<float>(i);
    note.life = 1;
    note.drawW = 24;
    note.hitW = 24;
    note.hitH = 24;
    note.collide = 1;
    note.shipSpeed = static_cast<int>(shipSpeed);
    note.image = KitRandom(6);
    note.mover = &TheOnpuMover();
    group.ShotList.AppendRecord(note);
  }
  group.shotCooldown = (100 - CpGauge) / 5 + 10;  // a fuller gauge fires faster
}

void BombStep(PlayerGroupData& group, bool bombHeld, bool obeysPlayer, const CharaRecord& ship) {
  group.bombStarted = flag::kOff;
  if (group.bombFrames < 1 && CpGauge >= kBombGaugeNeeded && group.bombCooldown < 1 && bombHeld &&
      obeysPlayer) {
    PlaySe(sound_slot::kBomb);
    group.bombFrames = kBombRings;
    group.bombStarted = flag::kOn;
    SetScore(Score - kBombScoreCost);
  }
  if (group.bombFrames >= 1) EmitBombRing(group, ship);
}

void WalkShots(PlayerGroupData& group, const CharaRecord& ship) {
  if (ship.life > 0) {
    const float shipX = ship.x;
    const float shipY = ship.y;
    for (CharaRecord& entry : group.ShotList) {
      if (entry.mover != nullptr) entry.mover->Update(entry, group, shipX, shipY);
    }
    // Every entry is drawn where it moved to, the ones used up this frame too.
    for (const CharaRecord& entry : group.ShotList) {
      if (entry.mover != nullptr) entry.mover->Draw(entry, group);
    }
  }
  group.ShotList.Walk([](const CharaRecord& entry) { return entry.life < 1; });
}
