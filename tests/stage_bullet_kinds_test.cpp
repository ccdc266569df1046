/*
 * Sends bullets through SpawnEnemyBullet and checks the records it leaves in the group's
 * EnemyBulletList: position, speed, look, colour, timer and target. The tests also pin down how
 * many random numbers a spawn uses. StageKit starts the shared generator at kSeed, so a GameRandom
 * built on the same seed predicts what KitRandom returns, and one draw too many shows as a
 * mismatch. Loops over kinds build a new StageKit on each turn, so draws made for one kind do not
 * shift the next.
 */
#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/random.h"
#include "stage/bullet_kinds.h"
#include "stage_test_support.h"

namespace {

constexpr float kTargetX = 123.5f;
constexpr float kTargetY = 456.25f;

// A small orb of `kind` sent from (10.5, 20.5) at (-3, 1.5) towards the target.
CharaRecord SpawnOne(int kind, float targetX = kTargetX, float targetY = kTargetY) {
  EnemyGroupData group;
  SpawnEnemyBullet(bullet_look::kSmallOrb, kind, group, 10.5f, 20.5f, targetX, targetY, -3.0f,
                   1.5f);
  // ASSERT_EQ cannot be used in a function that returns a value, so a wrong count is reported here
  // and the Empty check below keeps First off an empty list.
  EXPECT_EQ(group.EnemyBulletList.Size(), 1u);
  return group.EnemyBulletList.Empty() ? CharaRecord{} : group.EnemyBulletList.First();
}

// The loops below cover just the kinds listed here, so a new kind has to be added by hand.
constexpr int kEveryKind[] = {
    bullet_kind::kStraight,  bullet_kind::kLob,      bullet_kind::kRain,
    bullet_kind::kBurst,     bullet_kind::kShard,    bullet_kind::kBounce,
    bullet_kind::kSprinkler, bullet_kind::kRetarget, bullet_kind::kShortStraight};

TEST(StageBulletKinds, EveryKindLeavesWhereAndAsItIsSentAndFliesForAWhile) {
  for (const int kind : kEveryKind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    StageKit stage;
    const CharaRecord b = SpawnOne(kind);
    // Its motion kind moves it: a short straight bullet moves as a straight one.
    EXPECT_EQ(b.kind, static_cast<float>(
                          kind == bullet_kind::kShortStraight ? bullet_kind::kStraight : kind));
    EXPECT_EQ(b.x, 10.5f);
    EXPECT_EQ(b.y, 20.5f);
    EXPECT_EQ(b.vx, -3.0f);
    EXPECT_EQ(b.vy, 1.5f);
    EXPECT_EQ(b.look, bullet_look::kSmallOrb);
    EXPECT_EQ(b.life, 1);
    EXPECT_GT(b.timer, 0);
    EXPECT_GE(b.colour, 0);
    // The bound is 6, not 5, because some bullets have the fixed colour 6, as a burst's shards do.
    EXPECT_LE(b.colour, 6);
    EXPECT_NE(b.collide, 0);
    EXPECT_EQ(b.spin, 0);
    EXPECT_EQ(b.mover, nullptr);
  }
}

TEST(StageBulletKinds, AShortStraightBulletFliesLessThanAStraightOne) {
  StageKit stage;
  EXPECT_LT(SpawnOne(bullet_kind::kShortStraight).timer, SpawnOne(bullet_kind::kStraight).timer);
}

TEST(StageBulletKinds, OnlyTheRetargetingKindsKeepTheirTarget) {
  for (const int kind : kEveryKind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    StageKit stage;
    const CharaRecord here = SpawnOne(kind);
    KitUseBackend(&stage.kit, StageKit::kSeed);  // the same colour draw
    const CharaRecord elsewhere = SpawnOne(kind, 900.0f, 50.0f);
    if (kind == bullet_kind::kRetarget || kind == bullet_kind::kShortStraight) {
      EXPECT_EQ(here.targetX, kTargetX);
      EXPECT_EQ(here.targetY, kTargetY);
      EXPECT_EQ(elsewhere.targetX, 900.0f);
      EXPECT_EQ(elsewhere.targetY, 50.0f);
    } else {
      // For these kinds the stored target is not compared with a set value; it just must not
      // depend on the target passed in.
      EXPECT_EQ(here.targetX, elsewhere.targetX);
      EXPECT_EQ(here.targetY, elsewhere.targetY);
    }
  }
}

// A replay holds only if every bullet draws the same random numbers: at most
// one, its colour; a kind of one fixed colour draws none.
TEST(StageBulletKinds, ABulletDrawsAtMostOneRandomNumberItsColour) {
  for (const int kind : kEveryKind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    StageKit stage;
    const CharaRecord b = SpawnOne(kind);
    // Reads the generator right after the spawn: the value equals the seed's first number if the
    // spawn drew nothing, or its second if it drew once.
    const int next = KitRandom(1000000);
    GameRandom noDraw(StageKit::kSeed);
    GameRandom oneDraw(StageKit::kSeed);
    // Has to come before the Next(1000000) below, since it stands for the spawn's own draw.
    const int drawnColour = oneDraw.Next(6);
    if (next == noDraw.Next(1000000)) {
      // Under another seed a fixed colour must come out the same again.
      KitUseBackend(&stage.kit, StageKit::kSeed + 1);
      EXPECT_EQ(SpawnOne(kind).colour, b.colour) << "a colour drawn without a draw";
    } else {
      EXPECT_EQ(next, oneDraw.Next(1000000)) << "more than one draw";
      EXPECT_EQ(b.colour, drawnColour);
    }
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
    // The hit box stays 16 by 16 even for look 3, which is drawn at 32 by 32.
    EXPECT_EQ(b.hitW, 16);
    EXPECT_EQ(b.hitH, 16);
  }
}

TEST(StageBulletKinds, KindsOutsideOneToNineAppendNothingAndDrawNothing) {
  StageKit stage;
  EnemyGroupData group;
  // One valid bullet goes first, so a refused kind that still appended or drew would change the
  // size or the next number.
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
  // Each bullet's x serves as its label, so the list order can be read back as 1, 2, 3.
  std::vector<float> xs;
  for (const CharaRecord& b : group.EnemyBulletList) xs.push_back(b.x);
  EXPECT_EQ(xs, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

}  // namespace
