#include "stage/bullet_motion.h"

void MoveEnemyBullets(EnemyGroupData& /*group*/, float /*shipX*/, float /*shipY*/) {}
