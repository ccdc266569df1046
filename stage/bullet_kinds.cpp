#include "stage/bullet_kinds.h"

#include <array>

#include "platform/kit.h"

namespace {

// Starting values of each motion kind, in bullet_kind's order. ShortStraight is
// a Straight bullet with a shorter life: it is moved by the Straight step.
struct BulletKindRow {
  int timer;
  int fixedColor;  // -1: a random colour 0..6, one draw per bullet
  float gravity;
  bool keepsTarget;
  int countdown;
};

constexpr int kRandomColor = -1;

constexpr std::array<BulletKindRow, 9> kBulletKinds = {{
    {400, kRandomColor, 0.0f, false, 0},   // 1 Straight
    {400, kRandomColor, 0.1f, false, 0},   // 2 Lob
    {400, 0, 0.1f, false, 0},              // 3 Rain, always red
    {400, 6, 0.1f, false, 0},              // 4 Burst
    {400, 6, 0.1f, false, 0},              // 5 Shard
    {600, kRandomColor, 0.1f, false, 0},   // 6 Bounce
    {400, kRandomColor, 0.1f, false, 0},   // 7 Sprinkler
    {400, kRandomColor, 0.0f, true, 100},  // 8 Retarget
    {220, kRandomColor, 0.0f, true, 100},  // 9 ShortStraight
}};

}  // namespace

void SpawnEnemyBullet(int look, int kind, EnemyGroupData& group, float x, float y, float targetX,
                      float targetY, float vx, float vy) {
  if (kind < 1 || kind > static_cast<int>(kBulletKinds.size())) return;
  const BulletKindRow& row = kBulletKinds[static_cast<std::size_t>(kind - 1)];

  CharaRecord bullet;
  bullet.x = x;
  bullet.y = y;
  bullet.vx = vx;
  bullet.vy = vy;
  bullet.life = 1;
  bullet.drawW = bullet.drawH = look == bullet_look::kLargeOrb ? 32 : 16;
  bullet.hitW = bullet.hitH = 16;
  bullet.collide = 2;
  bullet.look = look;

  bullet.kind = BulletRecordKind(kind);
  bullet.timer = row.timer;
  bullet.colour = row.fixedColor == kRandomColor ? KitRandom(6) : row.fixedColor;
  bullet.gravity = row.gravity;
  if (row.keepsTarget) {
    bullet.targetX = targetX;
    bullet.targetY = targetY;
  }
  bullet.countdown = row.countdown;

  group.EnemyBulletList.AppendRecord(bullet);
}
