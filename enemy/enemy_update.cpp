#include "enemy/enemy_update.h"

#include "enemy/kinds.h"

namespace {

constexpr int kLastBossPhase = 3;

// A boss whose hit points ran out moves on to its next phase with full life.
// Returns true when that was its last phase and it must leave the list.
bool StepPhaseWhenSpent(CharaRecord& boss) {
  while (boss.life <= 0) {
    boss.bossPhase += 1;
    boss.life = KindRow(boss.enemyKind).phaseLife;
    boss.maxLife = static_cast<float>(boss.life);
    if (boss.bossPhase == kLastBossPhase + 1) return true;
  }
  return false;
}

void Move(CharaRecord& record) {
  record.x += record.vx;
  record.y += record.vy;
}

}  // namespace

void EnemyUpdate(EnemyGroupData& group, float shipX, float shipY) {
  const enemy::PlayerPoint player{shipX, shipY};

  group.EnemyList.Walk([&](CharaRecord& enemy) {
    if (enemy.life < 1) return true;  // shot down or gone off the left edge last frame
    KindRow(enemy.enemyKind).behaviour(enemy, group, player);
    // Only the left edge removes an ordinary enemy: it is erased at the start
    // of its next update.
    Move(enemy);
    if (enemy.x < -10.0f) enemy.life = 0;
    return false;
  });

  group.BossList.Walk([&](CharaRecord& boss) {
    if (StepPhaseWhenSpent(boss)) return true;
    KindRow(boss.enemyKind).behaviour(boss, group, player);
    Move(boss);
    return false;
  });
}
