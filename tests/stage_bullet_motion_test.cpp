/*
 * Runs MoveEnemyBullets pass by pass over bullets made by SpawnEnemyBullet and checks where they
 * go, when they leave the list and what they spawn on the way. Two tables give the plain motion
 * and lifetime cases; the later tests follow Bounce, Rain, Burst, Sprinkler and Retarget through
 * their special steps. Expected random values come from a second generator on the same seed, which
 * must be drawn from in the same order as the game draws. StageFrame is a global that Rain reads,
 * so tests set it before passes where it matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/catalog.h"
#include "platform/random.h"
#include "stage/bullet_kinds.h"
#include "stage/bullet_motion.h"
#include "stage_test_support.h"

namespace {

// The ship's place matters to Retarget, which aims at it; the other expectations here do not use
// it.
constexpr float kShipX = 100.0f;
constexpr float kShipY = 400.0f;

// Each test gets a new fixture object, so the list starts empty and the generator starts at kSeed.
class StageBulletMotion : public ::testing::Test {
 protected:
  // Gives the first bullet, whatever the list's size, so the list must not be empty.
  CharaRecord& Only() { return group.EnemyBulletList.First(); }
  void Pass() { MoveEnemyBullets(group, kShipX, kShipY); }
  // Passes until the list is empty, or -1 if it still holds a bullet after `limit`.
  int PassesUntilGone(int limit) {
    for (int pass = 1; pass <= limit; ++pass) {
      Pass();
      if (group.EnemyBulletList.Empty()) return pass;
    }
    return -1;
  }

  StageKit stage;
  EnemyGroupData group;
};

// A start, a number of passes and the expected end. A pass moves the bullet by its present speed
// and then changes the speed: Lob from y 300 at -2 goes to 298, its speed becomes -1.9, and the
// second pass ends at 296.1 with -1.8.
struct StepCase {
  const char* name;
  int kind;
  float x, y, vx, vy;
  int passes;
  float endX, endY, endVx, endVy;
};

// Kind 9 moves like kind 1; Lob falls by its 0.1, Shard by its fixed 0.05.
const StepCase kStepCases[] = {
    {"Straight", 1, 500.0f, 300.0f, -3.0f, 1.0f, 2, 494.0f, 302.0f, -3.0f, 1.0f},
    {"ShortStraight", 9, 500.0f, 300.0f, -3.0f, 1.0f, 2, 494.0f, 302.0f, -3.0f, 1.0f},
    {"Lob", 2, 500.0f, 300.0f, 1.0f, -2.0f, 2, 502.0f, 296.1f, 1.0f, -1.8f},
    {"Shard", 5, 500.0f, 300.0f, 1.0f, -2.0f, 2, 502.0f, 296.05f, 1.0f, -1.9f},
    {"Burst before x 300", 4, 310.0f, 300.0f, -5.0f, 0.0f, 2, 300.0f, 300.0f, -5.0f, 0.0f},
    {"Bounce off the top line", 6, 500.0f, 150.0f, 0.0f, -30.0f, 3, 500.0f, 120.0f, 0.0f, 30.0f},
    {"Bounce off the bottom line", 6, 500.0f, 700.0f, 0.0f, 10.0f, 3, 500.0f, 710.0f, 0.0f, -10.0f},
    {"Rain rising", 3, 500.0f, 0.0f, 1.0f, -3.0f, 2, 502.0f, -6.0f, 1.0f, -3.0f},
    {"Rain turns above -50", 3, 500.0f, 0.0f, 0.0f, -3.0f, 17, 500.0f, -51.0f, 0.0f, 2.0f},
    {"Retarget before its turn", 8, 500.0f, 300.0f, -1.0f, 0.5f, 100, 400.0f, 350.0f, -1.0f, 0.5f},
};

TEST_F(StageBulletMotion, EachKindMovesByItsOwnRule) {
  StageFrame = 1;  // no Rain re-roll
  for (const StepCase& c : kStepCases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture, so the last row's bullet has to go before the next is sent.
    group.EnemyBulletList.Clear();
    SpawnEnemyBullet(1, c.kind, group, c.x, c.y, 0.0f, 0.0f, c.vx, c.vy);
    for (int i = 0; i < c.passes; ++i) Pass();
    ASSERT_EQ(group.EnemyBulletList.Size(), 1u);
    // Steps of 0.1 and 0.05 have no exact float value, so repeated sums are compared with a
    // tolerance.
    EXPECT_NEAR(Only().x, c.endX, 1e-4);
    EXPECT_NEAR(Only().y, c.endY, 1e-4);
    EXPECT_NEAR(Only().vx, c.endVx, 1e-5);
    EXPECT_NEAR(Only().vy, c.endVy, 1e-5);
  }
}

// The pass counts follow from the limits. Straight from x 1030 at -3 is at -8 after 346 passes and
// at -11 after 347, past -10. Lob from rest at y 700 has fallen 0.1 * (0 + 1 + ... + 39) = 78
// after 40 passes and 82 after 41, past 780. The Retarget row starts at x 5000 because its aimed
// flight of 8 a pass would otherwise reach the left edge before its age ends it.
struct EndCase {
  const char* name;
  int kind;
  float x, y, vx, vy;
  int passesUntilGone;
};

// A bullet lives until its timer drops below zero (timer + 1 passes), or until
// it passes x = -10 or y = 780; the top and the right edge keep it.
const EndCase kEndCases[] = {
    {"Straight at rest ages out", 1, 500.0f, 300.0f, 0.0f, 0.0f, 401},
    {"ShortStraight ages out sooner", 9, 500.0f, 300.0f, 0.0f, 0.0f, 221},
    {"Bounce lives longer", 6, 500.0f, 400.0f, 0.0f, 0.0f, 601},
    {"Retarget ages out", 8, 5000.0f, 300.0f, 0.0f, 0.0f, 401},
    {"Straight leaves below x -10, not x 0", 1, 1030.0f, 300.0f, -3.0f, 0.0f, 347},
    {"Straight leaves through the bottom", 1, 500.0f, 700.0f, 0.0f, 2.0f, 41},
    {"Lob falls out through the bottom", 2, 500.0f, 700.0f, 0.0f, 0.0f, 41},
    {"Shard falls out through the bottom", 5, 500.0f, 700.0f, 0.0f, 0.0f, 58},
    {"Above the top it lives its whole life", 1, 500.0f, -100.0f, 0.0f, -1.0f, 401},
    {"Right of the screen it lives its whole life", 1, 1100.0f, 300.0f, 1.0f, 0.0f, 401},
};

TEST_F(StageBulletMotion, EachKindEndsByAgeOrByLeaving) {
  StageFrame = 1;
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(c.name);
    group.EnemyBulletList.Clear();
    SpawnEnemyBullet(1, c.kind, group, c.x, c.y, 0.0f, 0.0f, c.vx, c.vy);
    // The limit of 1000 lies well above the longest life in the table, 601 passes.
    EXPECT_EQ(PassesUntilGone(1000), c.passesUntilGone);
  }
}

TEST_F(StageBulletMotion, DeadBulletsLeaveWithoutMovingAndUnknownKindsNeverAge) {
  SpawnEnemyBullet(1, 1, group, 500.0f, 300.0f, 0.0f, 0.0f, -1.0f, 0.0f);
  Only().life = 0;
  CharaRecord stranger;
  // SpawnEnemyBullet stores its kind 9 as 1, so a record holding 9 has to be built by hand.
  stranger.kind = 9.0f;  // stored kinds stop at 8.0
  stranger.life = 1;
  stranger.x = 500.0f;
  stranger.vx = -4.0f;
  stranger.timer = 2;
  group.EnemyBulletList.AppendRecord(stranger);

  Pass();
  ASSERT_EQ(group.EnemyBulletList.Size(), 1u);
  // The dead bullet is gone after one pass, so Only now gives the stranger.
  EXPECT_EQ(Only().kind, 9.0f);
  // With a timer of 2, a bullet that aged would be gone after three passes.
  for (int i = 0; i < 50; ++i) Pass();
  ASSERT_EQ(group.EnemyBulletList.Size(), 1u);
  EXPECT_EQ(Only().x, 500.0f);
  EXPECT_EQ(Only().timer, 2);

  Only().x = -11.0f;  // the left edge still removes it
  Pass();
  EXPECT_TRUE(group.EnemyBulletList.Empty());
}

TEST_F(StageBulletMotion, BounceOutsideItsLinesFlipsEveryFrame) {
  // At y 50 the bullet is above the top line, and a step of 2 cannot bring it back across. Each
  // pass therefore reverses it: 52, 50, 52, 50.
  SpawnEnemyBullet(2, 6, group, 500.0f, 50.0f, 0.0f, 0.0f, -1.0f, 2.0f);
  std::vector<float> ys;
  for (int i = 0; i < 4; ++i) {
    Pass();
    ys.push_back(Only().y);
  }
  EXPECT_EQ(ys, (std::vector<float>{52.0f, 50.0f, 52.0f, 50.0f}));
  EXPECT_EQ(Only().x, 496.0f);
}

TEST_F(StageBulletMotion, FallingRainRerollsItsSidewaysSpeedOnEveryTenthStageFrame) {
  // Spawning Rain draws nothing, so the first number of this generator is the one used by the
  // re-roll.
  GameRandom expected(StageKit::kSeed);
  SpawnEnemyBullet(1, 3, group, 500.0f, 100.0f, 0.0f, 0.0f, 1.0f, 2.0f);
  StageFrame = 21;
  Pass();
  EXPECT_EQ(Only().vx, 1.0f);
  StageFrame = 30;
  Pass();
  // A draw of 0 gives 5.0 and a draw of 700 gives -2.0, so the new speed may point either way.
  EXPECT_EQ(Only().vx, 5.0f - static_cast<float>(expected.Next(1000)) * 0.01f);

  // A rising drop keeps its speed on a tenth frame.
  group.EnemyBulletList.Clear();
  // StageFrame is still 30 here, so it is the upward speed alone that prevents the re-roll.
  SpawnEnemyBullet(1, 3, group, 500.0f, 100.0f, 0.0f, 0.0f, 1.0f, -1.0f);
  Pass();
  EXPECT_EQ(Only().vx, 1.0f);
}

TEST_F(StageBulletMotion, BurstScattersFifteenShardsMovedByTheSameWalk) {
  GameRandom expected(StageKit::kSeed);
  // One step takes it from x 301 to 299, below 300, and from y 200 to 201; the shards start from
  // that point.
  SpawnEnemyBullet(3, 4, group, 301.0f, 200.0f, 0.0f, 0.0f, -2.0f, 1.0f);
  SpawnEnemyBullet(1, 4, group, 900.0f, 200.0f, 0.0f, 0.0f, -2.0f, 0.0f);  // not yet
  Pass();

  EXPECT_EQ(stage.Slots("PlaySound"), std::vector<int>{sound_slot::kGrassBurst});
  // Fifteen shards and the bullet still waiting; the burst bullet itself has left the list.
  ASSERT_EQ(group.EnemyBulletList.Size(), 16u);
  auto it = group.EnemyBulletList.begin();
  EXPECT_EQ(it->x, 898.0f);
  for (++it; it != group.EnemyBulletList.end(); ++it) {
    // The two draws stay in separate statements because each shard takes its sideways speed first
    // and then its vertical one.
    const float vx = 3.0f - static_cast<float>(expected.Next(600)) * 0.01f;
    const float vy = 3.0f - static_cast<float>(expected.Next(600)) * 0.01f;
    EXPECT_EQ(it->kind, 5.0f);
    EXPECT_EQ(it->look, 2);
    EXPECT_EQ(it->colour, 6);
    EXPECT_EQ(it->vx, vx);
    EXPECT_EQ(it->vy, vy + 0.05f);  // one Shard step already made
    EXPECT_EQ(it->x, 299.0f + vx);  // from where the burst happened
    EXPECT_FLOAT_EQ(it->y, 201.0f + vy);
    // Shards are appended behind the bullet being moved, so the same walk reaches them and takes
    // one from their timer of 400.
    EXPECT_EQ(it->timer, 399);
  }
}

TEST_F(StageBulletMotion, SprinklerVolleysFourBulletsThatMoveInTheSameWalk) {
  GameRandom expected(StageKit::kSeed);
  SpawnEnemyBullet(2, 7, group, 600.0f, 300.0f, 0.0f, 0.0f, -1.0f, 0.0f);
  expected.Next(6);  // its own colour
  Pass();

  EXPECT_EQ(stage.Slots("PlaySound"), std::vector<int>{sound_slot::kEnemyShot});
  ASSERT_EQ(group.EnemyBulletList.Size(), 5u);
  auto it = group.EnemyBulletList.begin();
  const CharaRecord& sprinkler = *it;
  for (++it; it != group.EnemyBulletList.end(); ++it) {
    EXPECT_EQ(it->kind, 1.0f);
    EXPECT_EQ(it->look, 2);
    // The draws run in this order: the sprinkler's own colour, four bullet colours, then the wait.
    EXPECT_EQ(it->colour, expected.Next(6));
    EXPECT_EQ(it->x, 599.0f);
    EXPECT_NEAR(it->vy, 1.0, 1e-6);  // turnAngle 0: cos(0)
    EXPECT_NEAR(it->y, 301.0, 1e-4);
    EXPECT_EQ(it->timer, 399);
  }
  const int wait = 5 + expected.Next(15);
  EXPECT_EQ(sprinkler.turnAngle, 40);
  // The countdown has already lost one in the pass that set it. With a wait of 5 it stands at 4,
  // four passes stay quiet and the fifth fires.
  EXPECT_EQ(sprinkler.countdown, wait - 1);

  // The next volley comes `wait` passes later, with the angle moved on by 40.
  for (int i = 0; i < wait - 1; ++i) Pass();
  EXPECT_EQ(group.EnemyBulletList.Size(), 5u);
  Pass();
  ASSERT_EQ(group.EnemyBulletList.Size(), 9u);
  // 320 degrees is 40 short of a full turn, so this cosine, about 0.766, is also that of the angle
  // 40 left by the first volley.
  const float expectedVy = static_cast<float>(std::cos(320.0 * 3.1415926535 / 180.0));
  int fresh = 0;
  for (const CharaRecord& b : group.EnemyBulletList) {
    // A timer of 399 marks bullets made in this very pass; the first volley has aged further, and
    // the sprinkler is of another kind.
    if (b.timer != 399 || b.kind != 1.0f) continue;
    EXPECT_NEAR(b.vy, expectedVy, 1e-5);
    ++fresh;
  }
  EXPECT_EQ(fresh, 4);
  EXPECT_EQ(group.EnemyBulletList.First().turnAngle, 80);
}

TEST_F(StageBulletMotion, RetargetAimsAtTheShipOnceOnItsHundredAndFirstStep) {
  // The target given at the spawn lies to the right and the ship to the left, so the sign of vx
  // later shows which one was aimed at.
  SpawnEnemyBullet(4, 8, group, 500.0f, 300.0f, 999.0f, 999.0f, -1.0f, 0.0f);
  for (int i = 0; i < 100; ++i) Pass();
  EXPECT_TRUE(stage.Slots("PlaySound").empty());
  EXPECT_EQ(Only().vx, -1.0f);

  Pass();  // at (399, 300) after its move, the ship at (100, 400)
  EXPECT_EQ(stage.Slots("PlaySound"), std::vector<int>{sound_slot::kEnemyShot3});
  // The angle is measured from straight down, with dx first, so sine gives vx and cosine gives vy.
  // For dx -299 and dy 100 the distance is about 315.3, and speed 8 splits into about -7.59 and
  // 2.54.
  const double angle = std::atan2(kShipX - 399.0, kShipY - 300.0);
  EXPECT_FLOAT_EQ(Only().vx, static_cast<float>(std::sin(angle) * 8.0));
  EXPECT_FLOAT_EQ(Only().vy, static_cast<float>(std::cos(angle) * 8.0));
  EXPECT_LT(Only().vx, 0.0f);
  EXPECT_GT(Only().vy, 0.0f);
  // The bullet's timer has 299 left at this point, so it ages out long before such a countdown
  // ends.
  EXPECT_EQ(Only().countdown, 1199);

  // It keeps that course even when the ship moves: no second re-aim.
  for (int i = 0; i < 30; ++i) MoveEnemyBullets(group, 900.0f, 10.0f);
  EXPECT_EQ(stage.Slots("PlaySound").size(), 1u);
  EXPECT_FLOAT_EQ(Only().vx, static_cast<float>(std::sin(angle) * 8.0));
}

}  // namespace
