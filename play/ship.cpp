/*
 * Creates the player ship, slides it in from the left and runs it each frame. ResetShip builds the
 * record but sets no position, so PlaceShipAtStart has to follow it; SlideIn then moves the ship
 * until it hands control over through ControlEnabled. UpdateShip reads the keys, moves and draws
 * the ship, and then drives the options, shots and bombs of the same group.
 */
#include "play/ship.h"

#include <cmath>

#include "app/globals.h"
#include "app/screen_size.h"
#include "app/shoot_game.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/shots.h"

namespace {

// The ship's centre stays inside this area, with or without control.
constexpr float kAreaLeft = 0.0f;
constexpr float kAreaRight = kScreenWidth;
constexpr float kAreaTop = 100.0f;
constexpr float kAreaBottom = 718.0f;

// The ship's animation sets.
namespace ship_look {
enum : int { kLevel = 0, kTurningLeft = 1, kTurningRight = 2 };
}  // namespace ship_look

void KeepInArea(CharaRecord& ship) {
  if (ship.x < kAreaLeft) ship.x = kAreaLeft;
  if (ship.x > kAreaRight) ship.x = kAreaRight;
  if (ship.y < kAreaTop) ship.y = kAreaTop;
  if (ship.y > kAreaBottom) ship.y = kAreaBottom;
}

// The hit mark turns one degree every 5 ms and is hitW pixels wide.
void DrawHitMark(const CharaRecord& ship, int image) {
  const unsigned degrees = KitNowMs() / 5;
  // The factor is 1/128: a hitW of 20 gives a scale of 0.15625, which turns 128 picture pixels
  // into 20.
  KitDrawRotated(static_cast<int>(ship.x), static_cast<int>(ship.y), 64, 64, ship.hitW * 0.0078125,
                 Radians(degrees), image, 1, 0);
}

}  // namespace

bool SlowKeyHeld() {
  return KitKeyDown(dik::kLeftShift) != 0;
}

void ResetShip(PlayerGroupData& group, int playMode) {
  group.ShipList.Clear();
  group.ShotList.Clear();
  CharaRecord ship;
  // Points into the group itself, so the group must stay where it is while the ship exists.
  ship.anim = &group.AnimTable;
  ship.life = playMode > play_mode::kNormal ? 9999 : 2;
  ship.drawW = 64;
  ship.drawH = 64;
  ship.hitW = 20;
  ship.hitH = 20;
  ship.collide = 2;
  group.ShipList.AppendRecord(ship);
  group.shotCooldown = 0;
  group.bombCooldown = 0;
  group.bombFrames = 0;
}

void PlaceShipAtStart(ShootGame& game) {
  for (CharaRecord& ship : game.PlayerGroup.ShipList) {
    ship.x = -20.0f;
    ship.y = 409.0f;
  }
  game.ControlEnabled = flag::kOff;
}

void SlideIn(ShootGame& game) {
  if (game.ControlEnabled != flag::kOff) return;
  for (CharaRecord& ship : game.PlayerGroup.ShipList) {
    ship.x += 2.0f;
    // The exact test needs x to land on 100. KeepInArea lifts the first -18 to 0 in the same
    // frame, and steps of 2 from there reach 100 on frame 51.
    if (ship.x == 100.0f) game.ControlEnabled = flag::kOn;
  }
}

void UpdateShip(PlayerGroupData& group, int& controlEnabled) {
  if (group.ShipList.Empty()) return;
  CharaRecord& ship = group.ShipList.First();
  const int padBits = KitPadState();
  const bool slowHeld = SlowKeyHeld();

  float speed = 5.0f;
  int direction = ship_look::kLevel;
  const bool obeysPlayer = controlEnabled == flag::kOn;
  if (obeysPlayer) {
    if (slowHeld) speed = 2.0f;
    if (padBits & pad::kUp) ship.y -= speed;
    if (padBits & pad::kDown) ship.y += speed;
    if (padBits & pad::kLeft) {
      ship.x -= speed;
      direction = ship_look::kTurningLeft;
    }
    if (padBits & pad::kRight) {
      ship.x += speed;
      direction = ship_look::kTurningRight;
    }
  }
  KeepInArea(ship);

  if (ship.life > 0) {
    if (ship.anim != nullptr) {
      DrawAnimated(ship.drawW, direction, *ship.anim, static_cast<int>(ship.x),
                   static_cast<int>(ship.y));
    }
    if (slowHeld) DrawHitMark(ship, group.hitMarkImage);
  }

  // Has to precede FireStep and BombStep: their shots would fill an empty list, and no options
  // would be added.
  AddOptionsIfNone(group, ship);
  // The slide-in after the last life hands control back for one frame before
  // the game-over run takes it away: a dead ship neither fires nor bombs.
  const bool weaponsObey = obeysPlayer && ship.life > 0;
  FireStep(group, (padBits & pad::kShot) != 0, weaponsObey, speed);
  BombStep(group, KitKeyDown(dik::kX) != 0, weaponsObey, ship);
  // Stops at 0 because FireStep fires only at exactly 0; bombCooldown may go below, since BombStep
  // asks for less than 1.
  if (group.shotCooldown > 0) group.shotCooldown -= 1;
  group.bombCooldown -= 1;
  // Runs last, so while the ship lives new notes and fragments already move in the frame they are
  // made.
  WalkShots(group, ship);
}
