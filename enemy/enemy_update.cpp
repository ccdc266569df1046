#include "enemy/enemy_update.h"

#include "enemy/enemy_steps.h"
#include "enemy/kinds.h"

namespace {

// Full hit points of every phase after the first.
int PhaseLife(const CharaRecord& boss) {
  if (HasKind(boss, boss_record_kind::kBoss1)) return 350;
  if (HasKind(boss, boss_record_kind::kBoss2)) return 450;
  return 300;
}

constexpr int kLastBossPhase = 3;

// A boss whose hit points ran out moves on to its next phase with full life.
// Returns true when that was its last phase and it must leave the list.
bool StepPhaseWhenSpent(CharaRecord& boss) {
  while (boss.life <= 0) {
    boss.bossPhase += 1;
    boss.life = PhaseLife(boss);
    boss.maxLife = static_cast<float>(boss.life);
    if (boss.bossPhase == kLastBossPhase + 1) return true;
  }
  return false;
}

// A boss of a kind other than the three stands still.
bool RunBossBehaviour(CharaRecord& boss, EnemyGroupData& group, enemy::PlayerPoint player) {
  if (HasKind(boss, boss_record_kind::kBoss0)) {
    enemy::UpdateBoss0(boss, group, player);
  } else if (HasKind(boss, boss_record_kind::kBoss1)) {
    enemy::UpdateBoss1(boss, group, player);
  } else if (HasKind(boss, boss_record_kind::kBoss2)) {
    enemy::UpdateBoss2(boss, group, player);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void EnemyUpdate(EnemyGroupData& group, float shipX, float shipY) {
  const enemy::PlayerPoint player{shipX, shipY};

  group.EnemyList.Walk([&](CharaRecord& record) {
    if (record.life < 1) return true;  // shot down or gone off the left edge last frame
    enemy::UpdateOrdinaryEnemy(record, group, player);
    return false;
  });

  group.BossList.Walk([&](CharaRecord& boss) {
    if (StepPhaseWhenSpent(boss)) return true;
    if (RunBossBehaviour(boss, group, player)) {
      boss.x += boss.vx;
      boss.y += boss.vy;
    }
    return false;
  });
}
