/*
 * Moves and draws the entries of ShotList, with one stateless mover for each kind. WalkShots calls
 * Update on the entries and then Draw through the record's mover pointer, so everything that
 * changes lives in the record or in the group. Setting life to 0 in Update only marks an entry: it
 * is still drawn that frame and erased afterwards.
 */
#include "play/movers.h"

#include <cmath>

#include "app/globals.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/groups.h"
#include "play/ship.h"

namespace {

// A drawW square of a ShotImages picture around a point.
void DrawShotImage(const CharaRecord& entry, int image, float x, float y) {
  const int half = entry.drawW / 2;
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  KitDrawStretched(ix - half, iy - half, ix + half, iy + half,
                   ShotImages[static_cast<std::size_t>(image)], 1);
}

// Option units have lanes 0 and 1.
bool IsOptionLane(float lane) {
  return lane == 0.0f || lane == 1.0f;
}

}  // namespace

void YunitMover::Update(CharaRecord& entry, PlayerGroupData& group, float shipX,
                        float shipY) const {
  const float offset = entry.lane == 1.0f ? 180.0f : 0.0f;
  // Both x tests can act in one frame: from 2 pixels short the entry goes to 2.5 past and back
  // again, so it rests within one step of the target.
  if (entry.x < shipX + 50.0f) entry.x += 4.5f;
  if (entry.x > shipX + 50.0f) entry.x -= 4.5f;
  if (shipY > entry.y) entry.y += 4.0f;
  if (entry.y > shipY) entry.y -= 4.0f;
  const float r = static_cast<float>(Radians(entry.phase + offset));
  const float dx = static_cast<float>(entry.x + 10 * std::sin(r));
  const float reach = SlowKeyHeld() ? 20.0f : 40.0f;  // the options close in while slow
  const float dy = static_cast<float>(entry.y + reach * std::cos(r));

  // Eight degrees a frame makes a turn take 45 frames.
  entry.phase += 8.0f;
  if (entry.phase > 360.0f) entry.phase -= 360.0f;
  // The record keeps the centre of the circling; the drawn point goes to optionPos, which Draw and
  // FireStep read.
  if (IsOptionLane(entry.lane)) group.optionPos[static_cast<std::size_t>(entry.lane)] = {dx, dy};
  if (entry.x > 1050.0f) entry.life = 0;
  if (entry.y < 90.0f) entry.life = 0;
}

void YunitMover::Draw(const CharaRecord& entry, const PlayerGroupData& group) const {
  if (!IsOptionLane(entry.lane)) return;
  const OptionPoint& at = group.optionPos[static_cast<std::size_t>(entry.lane)];
  DrawShotImage(entry, entry.image, at.x, at.y);
}

void OnpuMover::Update(CharaRecord& entry, PlayerGroupData& /*group*/, float /*shipX*/,
                       float /*shipY*/) const {
  entry.x += 30.0f;
  // shipSpeed was fixed when the note was fired: 5 gives 20 pixels a frame, 2 with the slow key
  // gives 8, so slow volleys spread less.
  if (entry.lane == 2.0f) entry.y += static_cast<float>(entry.shipSpeed * 4);
  if (entry.lane == 3.0f) entry.y -= static_cast<float>(entry.shipSpeed * 4);
  if (entry.x > 1050.0f) entry.life = 0;
  if (entry.y < 90.0f) entry.life = 0;
}

void OnpuMover::Draw(const CharaRecord& entry, const PlayerGroupData& /*group*/) const {
  DrawShotImage(entry, entry.image, entry.x, entry.y);
}

void BOMMover::Update(CharaRecord& entry, PlayerGroupData& /*group*/, float /*shipX*/,
                      float /*shipY*/) const {
  entry.x += entry.vx;
  entry.y += entry.vy;
  if (entry.x > 1050.0f || entry.x < 0.0f) entry.life = 0;
  if (entry.y < 90.0f || entry.y > 780.0f) entry.life = 0;
  // A fragment lives at most five seconds of the frame clock.
  if (static_cast<unsigned>(entry.timer) + 5000u < KitNowMs()) entry.life = 0;
}

void BOMMover::Draw(const CharaRecord& entry, const PlayerGroupData& /*group*/) const {
  DrawShotImage(entry, entry.image, entry.x, entry.y);
}

// Records hold this object's address, so it has to be a static that outlives them.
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
