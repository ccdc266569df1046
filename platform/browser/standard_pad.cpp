/*
 * Reduces one reading of a controller to the set of game keys it holds, with no memory of earlier
 * readings. Buttons, stick and triggers all add bits to the same mask, so inputs that share a key
 * don't cancel each other: SHIFT stays held until the last of them is let go.
 */
#include "platform/browser/standard_pad.h"

#include "platform/key_map.h"

namespace {

// As in the window: a stick past a quarter of its way, a trigger half down.
constexpr double kStickDeadZone = 8000.0 / 32767.0;
constexpr double kTriggerPressed = 16000.0 / 32767.0;

struct ButtonKey {
  int button;
  LogicalKey key;
};

constexpr ButtonKey kButtonKeys[] = {
    {standard_pad::kUp, LogicalKey::kUp},
    {standard_pad::kDown, LogicalKey::kDown},
    {standard_pad::kLeft, LogicalKey::kLeft},
    {standard_pad::kRight, LogicalKey::kRight},
    {standard_pad::kSouth, LogicalKey::kZ},
    {standard_pad::kEast, LogicalKey::kX},
    {standard_pad::kWest, LogicalKey::kShift},
    {standard_pad::kNorth, LogicalKey::kSpace},
    {standard_pad::kLeftShoulder, LogicalKey::kShift},
    {standard_pad::kRightShoulder, LogicalKey::kShift},
};

}  // namespace

std::uint32_t KeysHeldOnStandardPad(const StandardPadState& pad) {
  std::uint32_t keys = 0;
  for (const ButtonKey& bk : kButtonKeys) {
    if (pad.pressed[bk.button]) keys |= KeyBit(bk.key);
  }
  // Negative Y is up. The axes are tested separately, so a stick at X 0.5, Y -0.5 holds both RIGHT
  // and UP.
  if (pad.stickY < -kStickDeadZone) keys |= KeyBit(LogicalKey::kUp);
  if (pad.stickY > kStickDeadZone) keys |= KeyBit(LogicalKey::kDown);
  if (pad.stickX < -kStickDeadZone) keys |= KeyBit(LogicalKey::kLeft);
  if (pad.stickX > kStickDeadZone) keys |= KeyBit(LogicalKey::kRight);
  if (pad.triggerLeft > kTriggerPressed || pad.triggerRight > kTriggerPressed) {
    keys |= KeyBit(LogicalKey::kShift);
  }
  return keys;
}
