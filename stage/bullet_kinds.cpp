#include "stage/bullet_kinds.h"

void SpawnEnemyBullet(int /*look*/, int /*kind*/, EnemyGroupData& /*group*/, float /*x*/,
                      float /*y*/, float /*targetX*/, float /*targetY*/, float /*vx*/,
                      float /*vy*/) {}
