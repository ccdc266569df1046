// Steps shared by the ordinary enemies and the bosses within one EnemyUpdate
// frame: angles, aiming, firing at the player, and the bosses' route glide.
#pragma once

#include <array>
#include <span>

#include "play/groups.h"
#include "stage/bullet_kinds.h"

namespace enemy {

// The player's centre this frame; every bullet carries it as its target.
struct PlayerPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct Velocity {
  float vx = 0.0f;
  float vy = 0.0f;
};

// 0 degrees points down, 90 to the right: the sine drives x, the cosine y.
Velocity Heading(double degrees, double speed);
Velocity HeadingRadians(double radians, double speed);
// Direction from (x, y) towards the point. The x difference goes first so that
// the sine/cosine rule aims straight at the point.
double AimRadians(float x, float y, float towardsX, float towardsY);
// The same in degrees, in single precision as the enemies keep it.
float AimDegrees(float x, float y, float towardsX, float towardsY);

void Fire(EnemyGroupData& group, PlayerPoint player, int look, int kind, float x, float y,
          Velocity velocity);

// One stop of a boss route: the target to glide to, then the index of the next stop.
struct RouteStop {
  float x;
  float y;
  int next;
};

// The route of the first phase of all three bosses and of Boss0's third: two
// stops on the left of a triangle, then its tip on the right, and round again.
inline constexpr std::array<RouteStop, 3> kTriangleRoute{
    {{700, 309, 1}, {700, 509, 2}, {900, 409, 0}}};

// When the boss is closer than 10 pixels to its target (measured before this
// frame's move) the route stop at its route index becomes the new target.
// Returns the route index it arrived with, or -1 when it has not arrived.
int ArriveAndAdvance(CharaRecord& boss, std::span<const RouteStop> route);
// Sets the speed that covers 1/divisor of the remaining distance to the
// target (targetX, targetY) this frame; the bosses and the gliding enemies share it.
void Glide(CharaRecord& record, float divisor);

}  // namespace enemy
