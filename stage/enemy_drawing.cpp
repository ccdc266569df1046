#include "stage/enemy_drawing.h"

void DrawEnemyBullets(const EnemyGroupData& /*group*/) {}

void DrawEnemies(const EnemyGroupData& /*group*/) {}
