// Drawing of enemy bullets, then of enemies and bosses with their hit-point bars.
#pragma once

#include "play/groups.h"

void DrawEnemyBullets(const EnemyGroupData& group);
void DrawEnemies(const EnemyGroupData& group);
