// Enemy bullets: looks 1..4 (small orb, ellipse, large orb, rose) and motion
// kinds 1..9.
#pragma once

#include "play/groups.h"

void SpawnEnemyBullet(int look, int kind, EnemyGroupData& group, float x, float y, float targetX,
                      float targetY, float vx, float vy);
