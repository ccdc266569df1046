#include "stage/bullet_motion.h"

#include <cmath>

#include "app/globals.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "play/play_values.h"
#include "stage/bullet_kinds.h"

namespace {

void Fly(CharaRecord& bullet) {
  bullet.x += bullet.vx;
  bullet.y += bullet.vy;
}

void Age(CharaRecord& bullet) {
  bullet.timer -= 1;
  if (bullet.timer < 0) bullet.life = 0;
}

// Fired upward, a rain drop turns at y = -50 and falls; while falling it picks
// a new sideways speed on every tenth stage frame.
void StepRain(CharaRecord& bullet) {
  Fly(bullet);
  if (bullet.y < -50.0f) bullet.vy = 2.0f;
  if (bullet.vy == 2.0f && StageFrame % 10u == 0u) {
    bullet.vx = 5.0f - static_cast<float>(KitRandom(1000)) * 0.01f;
  }
}

// Fifteen shards scatter from the bullet's place; they join the end of the
// list and are moved by the walk that is running.
void Burst(CharaRecord& bullet, EnemyGroupData& group) {
  PlaySe(sound_slot::kGrassBurst);
  for (int i = 0; i < 15; ++i) {
    const float vx = 3.0f - static_cast<float>(KitRandom(600)) * 0.01f;
    const float vy = 3.0f - static_cast<float>(KitRandom(600)) * 0.01f;
    SpawnEnemyBullet(bullet_look::kEllipse, bullet_kind::kShard, group, bullet.x, bullet.y, 0.0f,
                     0.0f, vx, vy);
  }
  bullet.life = 0;
}

// Four bullets whose angles differ by half turns; times eight they become whole
// turns, so all four leave with the same vertical speed.
void SprinklerVolley(CharaRecord& bullet, EnemyGroupData& group) {
  PlaySe(sound_slot::kEnemyShot);
  const float a = static_cast<float>(bullet.turnAngle);
  for (int i = 0; i < 4; ++i) {
    const float r = static_cast<float>(Radians(a + 180.0f * static_cast<float>(i)));
    const float vy = static_cast<float>(std::cos(8.0 * static_cast<double>(r)));
    SpawnEnemyBullet(bullet_look::kEllipse, bullet_kind::kStraight, group, bullet.x, bullet.y, 0.0f,
                     0.0f, 0.0f, vy);
  }
  bullet.countdown = 5 + KitRandom(15);
  bullet.turnAngle += 40;
}

void Reaim(CharaRecord& bullet, float shipX, float shipY) {
  PlaySe(sound_slot::kEnemyShot3);
  const double angle = std::atan2(shipX - bullet.x, shipY - bullet.y);
  bullet.vx = static_cast<float>(std::sin(angle) * 8.0);
  bullet.vy = static_cast<float>(std::cos(angle) * 8.0);
  bullet.countdown = 1200;  // once in its life
}

// One step of a living bullet: its flight, its kind's behaviour, then aging.
// A kind that matches none of 1..8 neither moves nor ages.
void StepBullet(CharaRecord& bullet, EnemyGroupData& group, float shipX, float shipY) {
  if (HasKind(bullet, BulletRecordKind(bullet_kind::kStraight))) {
    Fly(bullet);
  } else if (HasKind(bullet, BulletRecordKind(bullet_kind::kLob))) {
    Fly(bullet);
    bullet.vy += bullet.gravity;
  } else if (HasKind(bullet, BulletRecordKind(bullet_kind::kRain))) {
    StepRain(bullet);
  } else if (HasKind(bullet, BulletRecordKind(bullet_kind::kBurst))) {
    Fly(bullet);
    if (bullet.x < 300.0f) Burst(bullet, group);
  } else if (HasKind(bullet, BulletRecordKind(bullet_kind::kShard))) {
    Fly(bullet);
    bullet.vy += 0.05f;
  } else if (HasKind(bullet, BulletRecordKind(bullet_kind::kBounce))) {
    Fly(bullet);
    if (bullet.y < 100.0f || bullet.y > 718.0f) bullet.vy = -bullet.vy;
  } else if (HasKind(bullet, BulletRecordKind(bullet_kind::kSprinkler))) {
    Fly(bullet);
    if (bullet.countdown <= 0) SprinklerVolley(bullet, group);
    bullet.countdown -= 1;
  } else if (HasKind(bullet, BulletRecordKind(bullet_kind::kRetarget))) {
    Fly(bullet);
    if (bullet.countdown == 0) Reaim(bullet, shipX, shipY);
    bullet.countdown -= 1;
  } else {
    return;
  }
  Age(bullet);
}

constexpr int kRoseSpinDegreesPerFrame = 5;

bool LeftThePlayArea(const CharaRecord& bullet) {
  return bullet.x < -10.0f || bullet.y > 780.0f;
}

}  // namespace

void MoveEnemyBullets(EnemyGroupData& group, float shipX, float shipY) {
  group.EnemyBulletList.Walk([&](CharaRecord& bullet) {
    if (bullet.life > 0) StepBullet(bullet, group, shipX, shipY);
    const bool gone = bullet.life <= 0 || LeftThePlayArea(bullet);
    // Roses turn while they fly, whatever their motion kind.
    if (!gone && bullet.look == bullet_look::kRose) bullet.spin += kRoseSpinDegreesPerFrame;
    return gone;
  });
}
