// Shared set-up of the enemy tests: a recording kit, numbered sound slots, an
// empty EnemyGroup and helpers to build enemies and read what they fired.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/globals.h"
#include "enemy/enemy_update.h"
#include "enemy/kinds.h"
#include "platform/kit_backend.h"
#include "play/groups.h"
#include "support/recording_kit.h"
#include "support/sound_table.h"

class EnemyTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t kSeed = 7;

  EnemyTest() {
    ResetGlobals();
    FillSoundSlots();
  }

  // Sound slots played since the last call.
  std::vector<int> TakeSounds() {
    std::vector<int> slots = SlotsOfCalls(kit, "PlaySound");
    kit.ClearCalls();
    return slots;
  }

  // Restarts the kit's random numbers from a seed, keeping the recording kit.
  void Reseed(std::uint32_t seed) { KitUseBackend(&kit, seed); }

  std::vector<CharaRecord> Bullets() const {
    return {group.EnemyBulletList.begin(), group.EnemyBulletList.end()};
  }

  CharaRecord& OnlyEnemy() { return group.EnemyList.First(); }
  CharaRecord& OnlyBoss() { return group.BossList.First(); }

  void Update(int frames = 1) {
    for (int i = 0; i < frames; ++i) EnemyUpdate(group, playerX, playerY);
  }

  RecordingKit kit{kSeed};
  EnemyGroupData group;
  float playerX = 200.0f;
  float playerY = 384.0f;
};

// A boss at (800, 400) far from its target (500, 100) and far from its next
// timer attack, so that it only glides.
inline CharaRecord GlidingBoss(EnemyKind kind, int phase, int life) {
  CharaRecord r;
  r.enemyKind = kind;
  r.bossPhase = phase;
  r.life = life;
  r.maxLife = static_cast<float>(life);
  r.x = 800.0f;
  r.y = 400.0f;
  r.targetX = 500.0f;
  r.targetY = 100.0f;
  r.attackTimer = 1000;
  r.drawW = r.drawH = 200;
  r.collide = 1;
  return r;
}

// Direction of a velocity in degrees, 0 pointing down and 90 to the right.
inline double HeadingOf(const CharaRecord& bullet) {
  return std::atan2(bullet.vx, bullet.vy) * 180 / 3.1415926535;
}

inline double SpeedOf(const CharaRecord& bullet) {
  return std::hypot(bullet.vx, bullet.vy);
}
