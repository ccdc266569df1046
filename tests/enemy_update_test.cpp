// The enemy frame: erasing the dead, the left edge, phase changes and the
// order of the two passes.
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "enemy_fixture.h"

namespace {

// Runs the enemy update one frame at a time and checks what stays in EnemyList, BossList and
// EnemyBulletList. A record with life below 1 is dealt with before it acts: an ordinary enemy is
// erased, while a boss gets its next phase and a full life until its third phase is spent.
// Crossing the left edge merely drops the life below 1, so the erasing falls to the following
// Update(). Drifter supplies an enemy that moves 3 to the left per frame.
CharaRecord Drifter(float x, float y) {
  CharaRecord r;
  r.enemyKind = EnemyKind::kDrifter;
  r.x = x;
  r.y = y;
  r.vx = -3.0f;
  r.life = 1000;
  return r;
}

using EnemyFrame = EnemyTest;

TEST_F(EnemyFrame, DeadEnemyIsErasedBeforeItActs) {
  CharaRecord sprayer;
  sprayer.enemyKind = EnemyKind::kSprayer;
  sprayer.x = 600.0f;
  sprayer.attackTimer = 0;  // would spray this frame if it were alive
  sprayer.life = 0;
  group.EnemyList.AppendRecord(sprayer);
  group.EnemyList.AppendRecord(Drifter(500.0f, 100.0f));
  Update();
  ASSERT_EQ(group.EnemyList.Size(), 1u);
  EXPECT_EQ(OnlyEnemy().enemyKind, EnemyKind::kDrifter);
  EXPECT_EQ(OnlyEnemy().x, 497.0f) << "the record after the erased one still updates";
  // A bullet or a sound here would mean that the sprayer, whose timer stands at 0, acted before
  // its life was tested.
  EXPECT_TRUE(group.EnemyBulletList.Empty());
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(EnemyFrame, OnlyTheLeftEdgeRemovesAnOrdinaryEnemy) {
  struct Case {
    std::string where;
    float x, y;
    bool diesThisFrame;
  };
  // With vx at -3, a start of -7.5 ends at -10.5 and dies, while -7 ends at exactly -10 and lives:
  // the limit itself still counts as inside.
  const Case cases[] = {
      {"just left of the edge after the move", -7.5f, 300.0f, true},
      {"exactly at -10 after the move", -7.0f, 300.0f, false},
      {"above the screen", 500.0f, -900.0f, false},
      {"below the screen", 500.0f, 2000.0f, false},
      {"right of the screen", 3000.0f, 300.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    group.EnemyList.Clear();
    group.EnemyList.AppendRecord(Drifter(c.x, c.y));
    Update();
    ASSERT_EQ(group.EnemyList.Size(), 1u);
    EXPECT_EQ(OnlyEnemy().life < 1, c.diesThisFrame);
    Update();
    // The -10 case moves on to -13 in this second frame and loses its life there, but its record
    // would go one frame later, so the list is not empty yet.
    EXPECT_EQ(group.EnemyList.Empty(), c.diesThisFrame) << "erased in the next frame";
  }
}

TEST_F(EnemyFrame, SpentBossMovesToItsNextPhaseWithFullLife) {
  struct Case {
    EnemyKind kind;
    int phase;
    int life;
    bool erased;
    int newPhase;
    int newLife;
  };
  // Damage beyond zero is not carried over: Boss0 at -57 in phase 2 starts phase 3 with 300, not
  // 243.
  const Case cases[] = {
      {EnemyKind::kBoss0, 1, 0, false, 2, 300},
      {EnemyKind::kBoss0, 2, -57, false, 3, 300},
      {EnemyKind::kBoss0, 3, 0, true, 0, 0},
      {EnemyKind::kBoss1, 1, 0, false, 2, 350},
      {EnemyKind::kBoss1, 2, -1, false, 3, 350},
      {EnemyKind::kBoss1, 3, -200, true, 0, 0},
      {EnemyKind::kBoss2, 1, 0, false, 2, 450},
      {EnemyKind::kBoss2, 2, 0, false, 3, 450},
      {EnemyKind::kBoss2, 3, -3, true, 0, 0},
      {EnemyKind::kBoss0, 2, 1, false, 2, 1},  // still alive: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << KindRow(c.kind).name << " phase " << c.phase << " life " << c.life);
    group.BossList.Clear();
    group.BossList.AppendRecord(GlidingBoss(c.kind, c.phase, c.life));
    Update();
    ASSERT_EQ(group.BossList.Empty(), c.erased);
    // An erased boss leaves no record for OnlyBoss() to read.
    if (c.erased) continue;
    EXPECT_EQ(OnlyBoss().bossPhase, c.newPhase);
    EXPECT_EQ(OnlyBoss().life, c.newLife);
    if (c.newPhase != c.phase) {
      EXPECT_EQ(OnlyBoss().maxLife, static_cast<float>(c.newLife));
    }
  }
}

TEST_F(EnemyFrame, ErasedBossIsFollowedByTheSameTestForTheNext) {
  group.BossList.AppendRecord(GlidingBoss(EnemyKind::kBoss0, 3, 0));
  group.BossList.AppendRecord(GlidingBoss(EnemyKind::kBoss1, 3, -5));
  group.BossList.AppendRecord(GlidingBoss(EnemyKind::kBoss2, 1, 0));
  Update();
  // If erasing made the loop step over the following record, Boss1 would stay in the list with -5
  // life and the size would be 2.
  ASSERT_EQ(group.BossList.Size(), 1u);
  EXPECT_EQ(OnlyBoss().enemyKind, EnemyKind::kBoss2);
  EXPECT_EQ(OnlyBoss().bossPhase, 2);
}

TEST_F(EnemyFrame, RefilledBossActsInItsNewPhaseTheSameFrame) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss0, 1, 0);
  boss.attackTimer = 0;  // phase 1 would fire a 12-bullet ring; phase 2 fires 50 at random
  group.BossList.AppendRecord(boss);
  Update();
  EXPECT_EQ(OnlyBoss().bossPhase, 2);
  EXPECT_EQ(group.EnemyBulletList.Size(), 50u);
  EXPECT_EQ(OnlyBoss().attackTimer, 99);
  // Target, route index and glide carry over; the glide uses phase 2's divisor of 50.
  EXPECT_EQ(OnlyBoss().targetX, 500.0f);
  EXPECT_EQ(OnlyBoss().targetY, 100.0f);
  // The boss starts at 800, so its step is (500 - 800) / 50 = -6 and x becomes 794.
  EXPECT_FLOAT_EQ(OnlyBoss().vx, -6.0f);
  EXPECT_FLOAT_EQ(OnlyBoss().x, 794.0f);
}

TEST_F(EnemyFrame, EnemiesActBeforeBosses) {
  CharaRecord sprayer;
  sprayer.enemyKind = EnemyKind::kSprayer;
  sprayer.life = 12;
  sprayer.x = 700.0f;
  sprayer.vx = -1.0f;
  sprayer.attackTimer = 0;
  // The boss is listed first in the game object but the EnemyList pass comes first.
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss1, 2, 350);
  boss.attackTimer = 0;  // one aimed bullet, slot 14
  group.BossList.AppendRecord(boss);
  group.EnemyList.AppendRecord(sprayer);
  Update();
  EXPECT_EQ(TakeSounds(), (std::vector<int>{sound_slot::kEnemyShot, sound_slot::kEnemyShot3}));
  const auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 9u);
  // The sprayer's eight bullets take indices 0 to 7 and the boss's single shot index 8; with the
  // boss pass first, that shot would sit at index 0.
  EXPECT_EQ(bullets[7].x, 700.0f);
  EXPECT_EQ(bullets[8].x, 800.0f);
  EXPECT_EQ(bullets[8].look, 3);
}

}  // namespace
