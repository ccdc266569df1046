/*
 * The constructor saves and lowers the brightness and the destructor restores it, so the boss must
 * be drawn while the object lives.
 */
#include "stage/flash_calm.h"

#include "enemy/kinds.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"

namespace {

int Calmed(int level) {
  // Multiplying first keeps the integer division from losing the share: 255 becomes 127.
  return level * CalmBossDrawing::kCalmShare / 256;
}

}  // namespace

bool CalmBossDrawing::Darts(const CharaRecord& boss) {
  return enemy::Boss2Darts(boss);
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
