// The game keeps its yes-or-no play state (ShootGame's ControlEnabled,
// ClearAllFlag, GameOverFlag and BossDownFlag, the ship's bombStarted) in int
// fields, as the trace shows them. A rule that needs the flag set asks for
// exactly kOn.
#pragma once

namespace flag {
enum : int { kOff = 0, kOn = 1 };
}  // namespace flag
