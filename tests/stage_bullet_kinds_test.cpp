#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/random.h"
#include "stage/bullet_kinds.h"
#include "stage_test_support.h"

namespace {

struct KindCase {
  int kind;
  float storedKind;
  int timer;
  int fixedColor;  // -1: drawn with KitRandom(6)
  float workA;     // for kinds 8 and 9: the target x
  float workB;
  int counterB;
};

constexpr float kTargetX = 123.5f;
constexpr float kTargetY = 456.25f;

const KindCase kKindCases[] = {
    {1, 1.0f, 400, -1, 0.0f, 0.0f, 0},
    {2, 2.0f, 400, -1, 0.1f, 0.0f, 0},
    {3, 3.0f, 400, 0, 0.1f, 0.0f, 0},
    {4, 4.0f, 400, 6, 0.1f, 0.0f, 0},
    {5, 5.0f, 400, 6, 0.1f, 0.0f, 0},
    {6, 6.0f, 600, -1, 0.1f, 0.0f, 0},
    {7, 7.0f, 400, -1, 0.1f, 0.0f, 0},
    {8, 8.0f, 400, -1, kTargetX, kTargetY, 100},
    {9, 1.0f, 220, -1, kTargetX, kTargetY, 100},
};

TEST(StageBulletKinds, EachKindStartsWithItsRowAndDrawsAColorOnlyWhenRandom) {
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    StageKit stage;
    GameRandom expected(StageKit::kSeed);
    EnemyGroupData group;
    SpawnEnemyBullet(1, c.kind, group, 10.5f, 20.5f, kTargetX, kTargetY, -3.0f, 1.5f);
    ASSERT_EQ(group.EnemyBulletList.Size(), 1u);
    const CharaRecord& b = group.EnemyBulletList.First();
    EXPECT_EQ(b.kind, c.storedKind);
    EXPECT_EQ(b.timer, c.timer);
    EXPECT_EQ(b.workA, c.workA);
    EXPECT_EQ(b.workB, c.workB);
    EXPECT_EQ(b.counterA, 0);
    EXPECT_EQ(b.counterB, c.counterB);
    if (c.fixedColor < 0) {
      EXPECT_EQ(b.colour, expected.Next(6));
    } else {
      EXPECT_EQ(b.colour, c.fixedColor);
    }
    // The next draw shows how many draws the spawn made.
    EXPECT_EQ(KitRandom(1000000), expected.Next(1000000));

    EXPECT_EQ(b.x, 10.5f);
    EXPECT_EQ(b.y, 20.5f);
    EXPECT_EQ(b.vx, -3.0f);
    EXPECT_EQ(b.vy, 1.5f);
    EXPECT_EQ(b.life, 1);
    EXPECT_EQ(b.collide, 2);
    EXPECT_EQ(b.spin, 0);
    EXPECT_EQ(b.mover, nullptr);
    EXPECT_EQ(b.bossPhase, 0);
    EXPECT_EQ(b.maxLife, 0.0f);
  }
}

TEST(StageBulletKinds, OnlyTheLargeOrbIsDrawnLargerAndEveryLookHitsAlike) {
  struct LookCase {
    int look;
    int drawSize;
  };
  for (const LookCase& c :
       {LookCase{1, 16}, LookCase{2, 16}, LookCase{3, 32}, LookCase{4, 16}, LookCase{7, 16}}) {
    SCOPED_TRACE("look " + std::to_string(c.look));
    StageKit stage;
    EnemyGroupData group;
    SpawnEnemyBullet(c.look, 1, group, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(group.EnemyBulletList.Size(), 1u);
    const CharaRecord& b = group.EnemyBulletList.First();
    EXPECT_EQ(b.look, c.look);
    EXPECT_EQ(b.drawW, c.drawSize);
    EXPECT_EQ(b.drawH, c.drawSize);
    EXPECT_EQ(b.hitW, 16);
    EXPECT_EQ(b.hitH, 16);
  }
}

TEST(StageBulletKinds, KindsOutsideOneToNineAppendNothingAndDrawNothing) {
  StageKit stage;
  EnemyGroupData group;
  SpawnEnemyBullet(1, 1, group, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  for (int kind : {0, 10, -1, 100}) {
    SpawnEnemyBullet(1, kind, group, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  EXPECT_EQ(group.EnemyBulletList.Size(), 1u);
  GameRandom expected(StageKit::kSeed);
  expected.Next(6);  // the one valid bullet's colour
  EXPECT_EQ(KitRandom(1000000), expected.Next(1000000));
}

TEST(StageBulletKinds, NewBulletsGoToTheEndOfTheList) {
  StageKit stage;
  EnemyGroupData group;
  SpawnEnemyBullet(1, 1, group, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  SpawnEnemyBullet(2, 6, group, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  SpawnEnemyBullet(3, 3, group, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  std::vector<float> xs;
  for (const CharaRecord& b : group.EnemyBulletList) xs.push_back(b.x);
  EXPECT_EQ(xs, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

}  // namespace
