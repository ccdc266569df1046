#include "stage/flash_calm.h"

#include "enemy/kinds.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"

namespace {

constexpr int kDartingPhase = 3;
// Boss2's last phase glides by half the remaining way below this share of
// its life (enemy/boss2.cpp).
constexpr float kDartingLifeShare = 0.125f;

int Calmed(int level) {
  return level * CalmBossDrawing::kCalmShare / 256;
}

}  // namespace

bool CalmBossDrawing::Darts(const CharaRecord& boss) {
  return boss.enemyKind == EnemyKind::kBoss2 && boss.bossPhase == kDartingPhase &&
         static_cast<float>(boss.life) < boss.maxLife * kDartingLifeShare;
}

CalmBossDrawing::CalmBossDrawing(const CharaRecord& boss, bool reduceFlashing) {
  if (!reduceFlashing || !Darts(boss)) return;
  const KitStats& stats = KitGetStats();
  r_ = stats.brightR;
  g_ = stats.brightG;
  b_ = stats.brightB;
  calmed_ = true;
  KitSetBright(Calmed(r_), Calmed(g_), Calmed(b_));
}

CalmBossDrawing::~CalmBossDrawing() {
  if (calmed_) KitSetBright(r_, g_, b_);
}
