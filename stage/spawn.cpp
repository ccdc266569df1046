#include "stage/spawn.h"

void RunSchedule(ShootGame& /*game*/) {}

void SpawnEnemy(EnemyGroupData& /*group*/, int /*listSelector*/, int /*kind*/, float /*x*/,
                float /*y*/) {}
