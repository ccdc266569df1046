/*
 * Turns angles into velocities, passes shots on to the bullet spawner, and steers records by
 * setting targets and speeds. Nothing here changes a position: ArriveAndAdvance picks the target,
 * Glide derives the speed from it, and the caller moves the record afterwards. Calling them in
 * that order makes a boss head for its new stop in the same frame.
 */
#include "enemy/enemy_steps.h"

#include <cmath>

#include "play/angles.h"
#include "stage/bullet_kinds.h"

namespace enemy {

Velocity HeadingRadians(double radians, double speed) {
  return {static_cast<float>(speed * std::sin(radians)),
          static_cast<float>(speed * std::cos(radians))};
}

Velocity Heading(double degrees, double speed) {
  return HeadingRadians(Radians(degrees), speed);
}

double AimRadians(float x, float y, float towardsX, float towardsY) {
  // In double precision, like every other angle step of the enemies.
  return std::atan2(static_cast<double>(towardsX - x), static_cast<double>(towardsY - y));
}

// The result lies between -180 and 180; a point straight to the left gives -90.
float AimDegrees(float x, float y, float towardsX, float towardsY) {
  return static_cast<float>(AimRadians(x, y, towardsX, towardsY) * 180 / kPi);
}

void Fire(EnemyGroupData& group, PlayerPoint player, int look, int kind, float x, float y,
          Velocity velocity) {
  SpawnEnemyBullet(look, kind, group, x, y, player.x, player.y, velocity.vx, velocity.vy);
}

int ArriveAndAdvance(CharaRecord& boss, std::span<const RouteStop> route) {
  const float dx = boss.targetX - boss.x;
  const float dy = boss.targetY - boss.y;
  if (dx * dx + dy * dy >= 100.0f) return -1;
  const int index = boss.routeIndex;
  // An index the route does not know restarts it, rather than reading past its end.
  const bool known = index >= 0 && static_cast<std::size_t>(index) < route.size();
  // An unknown index takes stop 0 and is reported as 0, so the caller still sees an arrival. The
  // route must not be empty.
  const RouteStop& stop = route[known ? static_cast<std::size_t>(index) : 0];
  boss.targetX = stop.x;
  boss.targetY = stop.y;
  boss.routeIndex = stop.next;
  return known ? index : 0;
}

// The speed shrinks with the distance: 200 pixels at divisor 50 gives 4, then 196 gives 3.92. The
// divisor must not be zero.
void Glide(CharaRecord& record, float divisor) {
  record.vx = (record.targetX - record.x) / divisor;
  record.vy = (record.targetY - record.y) / divisor;
}

}  // namespace enemy
