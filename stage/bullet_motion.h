// One frame of every enemy bullet's flight, bursts, re-aims and removal.
#pragma once

#include "play/groups.h"

void MoveEnemyBullets(EnemyGroupData& group, float shipX, float shipY);
