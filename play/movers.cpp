/*
 * Moves and draws the entries of ShotList through one shared interface. A mover keeps no state of
 * its own and changes only the record and globals, so one static object can serve many entries.
 * Setting life to 0 retires an entry: WalkShots reads it straight after Update returns.
 */
#include "play/movers.h"

#include <cmath>

#include "app/globals.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/ship.h"

namespace {

// Notes and fragments share their look: a drawW square around the centre.
void DrawShotImage(const CharaRecord& entry) {
  const int half = entry.drawW / 2;
  const int x = static_cast<int>(entry.x);
  const int y = static_cast<int>(entry.y);
  KitDrawStretched(x - half, y - half, x + half, y + half,
                   ShotImages[static_cast<std::size_t>(entry.counterB)], 1);
}

}  // namespace

void YunitMover::Update(CharaRecord& entry, float shipX, float shipY) const {
  const float offset = entry.lane == 1.0f ? 180.0f : 0.0f;
  // The two tests run in turn, so an option 1 pixel short steps 4.5 forward and straight back. It
  // therefore holds still near its target instead of swinging around it; the y tests work the same
  // way.
  if (entry.x < shipX + 50.0f) entry.x += 4.5f;
  if (entry.x > shipX + 50.0f) entry.x -= 4.5f;
  if (shipY > entry.y) entry.y += 4.0f;
  if (entry.y > shipY) entry.y -= 4.0f;
  const float r = static_cast<float>(Radians(entry.phase + offset));
  // The orbit shifts only the drawn point; entry.x and entry.y stay at its centre.
  const float dx = static_cast<float>(entry.x + 10 * std::sin(r));
  const float reach = SlowKeyHeld() ? 20.0f : 40.0f;  // the options close in while slow
  const float dy = static_cast<float>(entry.y + reach * std::cos(r));

  const int half = entry.drawW / 2;
  const int ix = static_cast<int>(dx);
  const int iy = static_cast<int>(dy);
  KitDrawStretched(ix - half, iy - half, ix + half, iy + half, ShotImages[7], 1);

  entry.phase += 8.0f;
  if (entry.phase > 360.0f) entry.phase -= 360.0f;
  // FireStep launches notes from these points, so they hold the drawn position, not the centre.
  if (entry.lane == 0.0f) OptionPos[0] = {dx, dy};
  if (entry.lane == 1.0f) OptionPos[1] = {dx, dy};
  if (entry.x > 1050.0f) entry.life = 0;
  if (entry.y < 90.0f) entry.life = 0;
}

void OnpuMover::Update(CharaRecord& entry, float /*shipX*/, float /*shipY*/) const {
  entry.x += 30.0f;
  // counterA is the ship's speed at firing: 5 gives a slant of 20 pixels a frame, 2 gives 8.
  if (entry.lane == 2.0f) entry.y += static_cast<float>(entry.counterA * 4);
  if (entry.lane == 3.0f) entry.y -= static_cast<float>(entry.counterA * 4);
  DrawShotImage(entry);
  if (entry.x > 1050.0f) entry.life = 0;
  if (entry.y < 90.0f) entry.life = 0;
}

void BOMMover::Update(CharaRecord& entry, float /*shipX*/, float /*shipY*/) const {
  entry.x += entry.vx;
  entry.y += entry.vy;
  DrawShotImage(entry);
  if (entry.x > 1050.0f || entry.x < 0.0f) entry.life = 0;
  if (entry.y < 90.0f || entry.y > 780.0f) entry.life = 0;
  // A fragment lives at most five seconds of the frame clock.
  if (static_cast<unsigned>(entry.timer) + 5000u < KitNowMs(0)) entry.life = 0;
}

BaseMover& TheYunitMover() {
  static YunitMover mover;
  return mover;
}

BaseMover& TheOnpuMover() {
  static OnpuMover mover;
  return mover;
}

BaseMover& TheBOMMover() {
  static BOMMover mover;
  return mover;
}
