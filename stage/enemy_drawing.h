// Drawing of enemy bullets, then of enemies and bosses with their hit-point bars.
#pragma once

#include "play/groups.h"

void DrawEnemyBullets(const EnemyGroupData& group);
// reduceFlashing: the game's setting (stage/flash_calm.h).
void DrawEnemies(const EnemyGroupData& group, bool reduceFlashing = false);
