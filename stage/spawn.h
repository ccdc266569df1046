// The two stages' spawn tables and the enemy factory.
#pragma once

#include "enemy/kinds.h"
#include "play/groups.h"

class ShootGame;

// One frame of the current stage's spawn table (stage phases 1 and 2 only).
void RunSchedule(ShootGame& game);

// Appends a new enemy of the kind to its list (enemy/kinds.h): an ordinary
// enemy enters at (x, y); a boss at its own starting place.
void SpawnEnemy(EnemyGroupData& group, EnemyKind kind, float x, float y);
