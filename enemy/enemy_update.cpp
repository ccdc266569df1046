#include "enemy/enemy_update.h"

void EnemyUpdate(EnemyGroupData& /*group*/, float /*shipX*/, float /*shipY*/) {}
