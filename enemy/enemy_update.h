// One frame of every ordinary enemy and boss: erase the dead, move, attack,
// step bosses through their phases.
#pragma once

#include "play/groups.h"

void EnemyUpdate(EnemyGroupData& group, float shipX, float shipY);
