// The enemy frame: erasing the dead, the left edge, phase changes and the
// order of the two passes.
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "enemy_fixture.h"

namespace {

// Moves left by 3 a frame, with a life of 1000 that no step in these tests wears down, so a
// drifter dies only through the left edge or when a test sets its life itself.
CharaRecord Drifter(float x, float y) {
  CharaRecord r;
  r.kind = 2.5f;
  r.x = x;
  r.y = y;
  r.vx = -3.0f;
  r.life = 1000;
  return r;
}

using EnemyFrame = EnemyTest;

// The dead record comes first on purpose: erasing it moves the drifter into its place, and a pass
// that stepped on regardless would skip it. One update takes the drifter from 500 to 497, which
// shows it was not skipped.
TEST_F(EnemyFrame, DeadEnemyIsErasedBeforeItActs) {
  CharaRecord sprayer;
  sprayer.kind = 2.2f;
  sprayer.x = 600.0f;
  sprayer.counterA = 0;  // would spray this frame if it were alive
  sprayer.life = 0;
  group.EnemyList.AppendRecord(sprayer);
  group.EnemyList.AppendRecord(Drifter(500.0f, 100.0f));
  Update();
  ASSERT_EQ(group.EnemyList.Size(), 1u);
  EXPECT_EQ(OnlyEnemy().kind, 2.5f);
  EXPECT_EQ(OnlyEnemy().x, 497.0f) << "the record after the erased one still updates";
  EXPECT_TRUE(group.EnemyBulletList.Empty());
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(EnemyFrame, OnlyTheLeftEdgeRemovesAnOrdinaryEnemy) {
  struct Case {
    std::string where;
    float x, y;
    bool diesThisFrame;
  };
  // The move comes before the edge test, and the bound itself survives: -7.5 - 3 = -10.5 is past
  // the edge, while -7 - 3 = -10 is not. The three far-off rows show that no other side has a
  // limit.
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
    // Crossing the edge only drops life below 1. The record stays in the list for the rest of that
    // frame and goes in the next update, at the same test that removes enemies with no life left.
    EXPECT_EQ(OnlyEnemy().life < 1, c.diesThisFrame);
    Update();
    EXPECT_EQ(group.EnemyList.Empty(), c.diesThisFrame) << "erased in the next frame";
  }
}

TEST_F(EnemyFrame, UnknownKindsAreLeftUntouched) {
  // 2.0 is Bouncer only in EnemyList; kinds compare exactly with their float values.
  for (float kind : {0.0f, 1.0f, 2.6f, 2.05f, 2.1000001f, 3.0f}) {
    SCOPED_TRACE(kind);
    group.EnemyList.Clear();
    // Starts well past the left edge with a speed and a counter at 0, so a move, an edge test or a
    // shot would leave a trace in x, life, the sounds or the bullets.
    CharaRecord odd = Drifter(-50.0f, 100.0f);
    odd.kind = kind;
    odd.counterA = 0;
    group.EnemyList.AppendRecord(odd);
    Update(3);
    ASSERT_EQ(group.EnemyList.Size(), 1u);
    EXPECT_EQ(OnlyEnemy().x, -50.0f);
    EXPECT_EQ(OnlyEnemy().vx, -3.0f);
    EXPECT_EQ(OnlyEnemy().life, 1000);
    // Erasing does not look at the kind: an unknown one goes as soon as its life is 0.
    OnlyEnemy().life = 0;
    Update();
    EXPECT_TRUE(group.EnemyList.Empty());
  }
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(group.EnemyBulletList.Empty());
}

// A refill sets life by kind and does not carry excess damage over: kind 0 at -57 starts phase 3
// with 300, not 243. Phase 3 is the last, so a boss spent there is erased. Kind 5 refills to 300
// as kind 0 does.
TEST_F(EnemyFrame, SpentBossMovesToItsNextPhaseWithFullLife) {
  struct Case {
    float kind;
    int phase;
    int life;
    bool erased;
    int newPhase;
    int newLife;
  };
  const Case cases[] = {
      {0.0f, 1, 0, false, 2, 300}, {0.0f, 2, -57, false, 3, 300}, {0.0f, 3, 0, true, 0, 0},
      {1.0f, 1, 0, false, 2, 350}, {1.0f, 2, -1, false, 3, 350},  {1.0f, 3, -200, true, 0, 0},
      {2.0f, 1, 0, false, 2, 450}, {2.0f, 2, 0, false, 3, 450},   {2.0f, 3, -3, true, 0, 0},
      {5.0f, 1, 0, false, 2, 300}, {0.0f, 2, 1, false, 2, 1},  // still alive: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << c.kind << " phase " << c.phase << " life " << c.life);
    group.BossList.Clear();
    group.BossList.AppendRecord(GlidingBoss(c.kind, c.phase, c.life));
    Update();
    ASSERT_EQ(group.BossList.Empty(), c.erased);
    // The zeros in the erased rows are fillers; there is no boss left to compare them with.
    if (c.erased) continue;
    EXPECT_EQ(OnlyBoss().bossPhase, c.newPhase);
    EXPECT_EQ(OnlyBoss().life, c.newLife);
    if (c.newPhase != c.phase) {
      EXPECT_EQ(OnlyBoss().maxLife, static_cast<float>(c.newLife));
    }
  }
}

// Two neighbours are spent in their last phase, so the second slides into the place of the first
// and must be tested there. The third has to reach phase 2 in the same update.
TEST_F(EnemyFrame, ErasedBossIsFollowedByTheSameTestForTheNext) {
  group.BossList.AppendRecord(GlidingBoss(0.0f, 3, 0));
  group.BossList.AppendRecord(GlidingBoss(1.0f, 3, -5));
  group.BossList.AppendRecord(GlidingBoss(2.0f, 1, 0));
  Update();
  ASSERT_EQ(group.BossList.Size(), 1u);
  EXPECT_EQ(OnlyBoss().kind, 2.0f);
  EXPECT_EQ(OnlyBoss().bossPhase, 2);
}

TEST_F(EnemyFrame, RefilledBossActsInItsNewPhaseTheSameFrame) {
  CharaRecord boss = GlidingBoss(0.0f, 1, 0);
  boss.counterB = 0;  // phase 1 would fire a 12-bullet ring; phase 2 fires 50 at random
  group.BossList.AppendRecord(boss);
  Update();
  EXPECT_EQ(OnlyBoss().bossPhase, 2);
  EXPECT_EQ(group.EnemyBulletList.Size(), 50u);
  EXPECT_EQ(OnlyBoss().counterB, 99);
  // Target, route index and glide carry over; the glide uses phase 2's divisor of 50.
  EXPECT_EQ(OnlyBoss().workA, 500.0f);
  EXPECT_EQ(OnlyBoss().workB, 100.0f);
  // The boss starts at x 800 with its target at 500: (500 - 800) / 50 = -6, and 800 - 6 = 794.
  EXPECT_FLOAT_EQ(OnlyBoss().vx, -6.0f);
  EXPECT_FLOAT_EQ(OnlyBoss().x, 794.0f);
}

// Both the speed of 5 and the counter at 0 would show if the boss acted. After four updates it has
// neither moved nor fired, and the counter has not been counted down either.
TEST_F(EnemyFrame, BossOfUnknownKindStandsStill) {
  CharaRecord odd = GlidingBoss(3.0f, 1, 100);
  odd.vx = 5.0f;
  odd.counterB = 0;
  group.BossList.AppendRecord(odd);
  Update(4);
  EXPECT_EQ(OnlyBoss().x, 800.0f);
  EXPECT_EQ(OnlyBoss().counterB, 0);
  EXPECT_TRUE(group.EnemyBulletList.Empty());
}

TEST_F(EnemyFrame, EnemiesActBeforeBosses) {
  CharaRecord sprayer;
  sprayer.kind = 2.2f;
  sprayer.life = 12;
  sprayer.x = 700.0f;
  sprayer.vx = -1.0f;
  sprayer.counterA = 0;
  // The boss is listed first in the game object but the EnemyList pass comes first.
  CharaRecord boss = GlidingBoss(1.0f, 2, 350);
  boss.counterB = 0;  // one aimed bullet, slot 14
  group.BossList.AppendRecord(boss);
  group.EnemyList.AppendRecord(sprayer);
  Update();
  // Sounds are kept in the order they were asked for, so the enemy's shot standing first shows
  // which pass ran first.
  EXPECT_EQ(TakeSounds(), (std::vector<int>{sound_slot::kEnemyShot, sound_slot::kEnemyShot3}));
  const auto bullets = Bullets();
  // Eight bullets from the sprayer fill places 0 to 7 and the boss adds the ninth. The x of each
  // shooter tells them apart at the seam, 700 against 800.
  ASSERT_EQ(bullets.size(), 9u);
  EXPECT_EQ(bullets[7].x, 700.0f);
  EXPECT_EQ(bullets[8].x, 800.0f);
  EXPECT_EQ(bullets[8].look, 3);
}

}  // namespace
