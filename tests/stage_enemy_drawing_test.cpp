/*
 * Feeds hand-made records to DrawEnemyBullets and DrawEnemies and compares the drawing calls
 * recorded by the kit, argument by argument. The fixture gives each image a distinct handle, so a
 * handle in a call tells which table and entry was chosen. Tests that loop over cases empty both
 * the list and the recorded calls before each one, since they count calls and read them by
 * position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "stage/enemy_drawing.h"
#include "stage_test_support.h"

namespace {

constexpr double kPi = 3.1415926535;          // the game's own degree conversion
// The two values differ by about 9e-11, more than the 1e-12 tolerance in the ellipse test, so they
// cannot be swapped there.
constexpr double kTruePi = std::numbers::pi;  // what atan2 gives

class StageEnemyDrawing : public ::testing::Test {
 protected:
  // The expected handles show how the bullet images are laid out: look 2 starts at 300, look 1 at
  // 307 and look 3 at 314, each plus the colour, while look 4 uses 321 whatever its colour.
  StageEnemyDrawing() {
    // Bullet image i has the handle 300 + i.
    for (int i = 0; i < 22; ++i) group.EnemyBulletImages[static_cast<std::size_t>(i)] = 300 + i;
    // Enemy set k shows the image 1000 + k, boss set k the image 2000 + k.
    for (int k = 1; k <= 5; ++k) group.EnemyAnimTable.AddImage(k, 1000 + k);
    // One image per set is enough, because the tests ask which set was picked and not which frame
    // of it.
    for (int k = 1; k <= 3; ++k) group.BossAnimTable.AddImage(k, 2000 + k);
  }

  CharaRecord& AddBullet(int look, int colour, float x, float y) {
    CharaRecord b;
    b.look = look;
    b.colour = colour;
    b.x = x;
    b.y = y;
    b.life = 1;
    b.drawW = b.drawH = look == 3 ? 32 : 16;
    group.EnemyBulletList.AppendRecord(b);
    // Refers to the record in the list, so a test can still set its speed or life, or read its
    // spin after drawing. Clearing the list ends its use.
    return *std::prev(group.EnemyBulletList.end());
  }

  StageKit stage;
  EnemyGroupData group;
};

using Args = std::vector<double>;

TEST_F(StageEnemyDrawing, OrbsAreStretchedSquaresTruncatedTowardZero) {
  AddBullet(1, 3, 100.7f, 50.2f);
  AddBullet(3, 6, 200.0f, 300.9f);
  AddBullet(1, 0, -3.5f, 4.0f);
  DrawEnemyBullets(group);
  const auto calls = stage.kit.Calls("DrawStretched");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].args, (Args{92, 42, 108, 58, 310, 1}));
  EXPECT_EQ(calls[1].args, (Args{184, 284, 216, 316, 320, 1}));
  // Half the size is applied before the fraction is cut: -3.5 - 8 = -11.5 becomes -11, and -3.5 +
  // 8 = 4.5 becomes 4. Cutting first would give 5 on the right, and rounding down would give -12
  // on the left.
  EXPECT_EQ(calls[2].args, (Args{-11, -4, 4, 12, 307, 1}));
}

TEST_F(StageEnemyDrawing, EllipsesTurnAlongTheirFlight) {
  struct Case {
    float vx, vy;
    double angle;
  };
  // The angles agree with atan2(vx, -vy): zero points up and positive turns clockwise on the
  // screen. A resting bullet gets pi, because negating its zero vy gives -0 and atan2(0, -0) is
  // pi.
  const Case cases[] = {{0.0f, -1.0f, 0.0},    {1.0f, 0.0f, kTruePi / 2},
                        {0.0f, 1.0f, kTruePi}, {-2.0f, 0.0f, -kTruePi / 2},
                        {0.0f, 0.0f, kTruePi}, {1.0f, -1.0f, kTruePi / 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vx) + "," + std::to_string(c.vy));
    group.EnemyBulletList.Clear();
    stage.kit.ClearCalls();
    CharaRecord& b = AddBullet(2, 5, 64.9f, 32.1f);
    b.vx = c.vx;
    b.vy = c.vy;
    DrawEnemyBullets(group);
    const auto calls = stage.kit.Calls("DrawRotated");
    ASSERT_EQ(calls.size(), 1u);
    const Args& a = calls[0].args;
    EXPECT_EQ(Args(a.begin(), a.begin() + 5), (Args{64, 32, 64, 64, 0.18}));
    // The angle is compared apart from the other arguments because it alone needs a tolerance.
    EXPECT_NEAR(a[5], c.angle, 1e-12);
    EXPECT_EQ(Args(a.begin() + 6, a.end()), (Args{305, 1, 0}));
  }
}

TEST_F(StageEnemyDrawing, RosesSpinFiveDegreesEachTimeTheyAreDrawn) {
  CharaRecord& rose = AddBullet(4, 3, 400.0f, 200.0f);
  DrawEnemyBullets(group);
  DrawEnemyBullets(group);
  EXPECT_EQ(rose.spin, 10);
  const auto calls = stage.kit.Calls("DrawRotated");
  ASSERT_EQ(calls.size(), 2u);
  // The spin is raised before the call, so the first picture is already turned by 5 degrees.
  // Drawing changes the record, and drawing twice in a frame would double the speed.
  EXPECT_EQ(calls[0].args, (Args{400, 200, 128, 128, 0.25, 5 * kPi / 180, 321, 1, 0}));
  EXPECT_DOUBLE_EQ(calls[1].args[5], 10 * kPi / 180);
}

TEST_F(StageEnemyDrawing, DeadBulletsAndUnknownLooksAreNotDrawn) {
  AddBullet(1, 0, 10.0f, 10.0f).life = 0;
  AddBullet(4, 0, 10.0f, 10.0f).life = 0;
  AddBullet(0, 0, 10.0f, 10.0f);
  AddBullet(5, 0, 10.0f, 10.0f);
  AddBullet(3, 1, 10.0f, 10.0f);
  DrawEnemyBullets(group);
  ASSERT_EQ(stage.kit.calls.size(), 1u);
  // Only the look 3 bullet of colour 1 remains, 314 + 1.
  EXPECT_EQ(stage.kit.calls[0].args[4], 315);
  EXPECT_EQ(group.EnemyBulletList.begin()->spin, 0);
  // The second record is the dead rose; it has to be skipped before its spin is raised.
  EXPECT_EQ(std::next(group.EnemyBulletList.begin())->spin, 0);
}

TEST_F(StageEnemyDrawing, EachEnemyKindShowsItsAnimationSet) {
  struct Case {
    float kind;
    int image;  // 0: not drawn
  };
  const Case cases[] = {{2.0f, 1004}, {2.1f, 1005}, {2.2f, 1003}, {2.3f, 1001}, {2.4f, 1002},
                        {2.5f, 1001}, {2.6f, 0},    {0.0f, 0},    {2.05f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    group.EnemyList.Clear();
    stage.kit.ClearCalls();
    CharaRecord enemy;
    enemy.kind = c.kind;
    enemy.life = 1;
    // Only the width is set, yet the expected box is 128 both ways: 600.6 - 64 = 536.6 is cut to
    // 536 and 300.3 - 64 = 236.3 to 236.
    enemy.drawW = 128;
    enemy.x = 600.6f;
    enemy.y = 300.3f;
    group.EnemyList.AppendRecord(enemy);
    DrawEnemies(group);
    const auto calls = stage.kit.Calls("DrawStretched");
    if (c.image == 0) {
      // Looks at every recorded call, so an unknown kind such as 2.05 may not draw in some other
      // way either.
      EXPECT_TRUE(stage.kit.calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (Args{536, 236, 664, 364, double(c.image), 1}));
  }
}

// The bar starts at the sprite's left edge and is as wide as the sprite times life / maxLife: for
// 125 of 250 on a 256 sprite at x 500 it runs from 372 to 372 + 128 = 500. Its top is 20 above the
// sprite's top edge, 400 - 128 - 20 = 252, and it is 10 high.
TEST_F(StageEnemyDrawing, BossesCarryAHitPointBarOverTheirSprite) {
  struct Case {
    float kind;
    int size;
    int life;
    float maxLife;
    int image;
    Args bar;    // filled, in (255, 100, 100)
    Args frame;  // outline, in (200, 200, 200)
  };
  const Case cases[] = {
      {0.0f, 256, 125, 250.0f, 2001, {372, 252, 500, 262}, {372, 252, 628, 262}},
      {1.0f, 256, 350, 350.0f, 2002, {372, 252, 628, 262}, {372, 252, 628, 262}},
      // Boss2's tall sprite has the bar 50 pixels lower.
      {2.0f, 512, 225, 450.0f, 2003, {244, 174, 500, 184}, {244, 174, 756, 184}},
      // More life than the phase's full life overflows the frame.
      {0.0f, 256, 500, 250.0f, 2001, {372, 252, 884, 262}, {372, 252, 628, 262}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " life " + std::to_string(c.life));
    group.BossList.Clear();
    stage.kit.ClearCalls();
    CharaRecord boss;
    boss.kind = c.kind;
    boss.life = c.life;
    boss.maxLife = c.maxLife;
    boss.drawW = boss.drawH = c.size;
    boss.x = 500.0f;
    boss.y = 400.0f;
    group.BossList.AppendRecord(boss);
    DrawEnemies(group);
    const auto& calls = stage.kit.calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "FillBox");
    Args bar = c.bar;
    // Colour and the last argument complete the expected call: 1 for the filled bar, 0 for the
    // outline below.
    bar.insert(bar.end(), {255, 100, 100, 1});
    EXPECT_EQ(calls[0].args, bar);
    EXPECT_EQ(calls[1].op, "FillBox");
    Args frame = c.frame;
    frame.insert(frame.end(), {200, 200, 200, 0});
    EXPECT_EQ(calls[1].args, frame);
    // The sprite comes last, so it covers the bar wherever they overlap, as in the Boss2 row.
    EXPECT_EQ(calls[2].op, "DrawStretched");
    EXPECT_EQ(calls[2].args[4], c.image);
  }
}

TEST_F(StageEnemyDrawing, EnemiesComeBeforeBossesAndTheDeadOrUnknownAreSkipped) {
  CharaRecord boss;
  boss.kind = 1.0f;
  boss.life = 10;
  boss.maxLife = 10.0f;
  boss.drawW = boss.drawH = 256;
  group.BossList.AppendRecord(boss);
  boss.life = 0;
  group.BossList.AppendRecord(boss);
  boss.life = 10;
  boss.kind = 3.0f;
  group.BossList.AppendRecord(boss);

  // Enemies are appended after the bosses here, so the order of the calls must come from
  // DrawEnemies itself.
  CharaRecord enemy;
  enemy.kind = 2.4f;
  enemy.life = 0;
  enemy.drawW = 128;
  group.EnemyList.AppendRecord(enemy);
  enemy.life = 1;
  group.EnemyList.AppendRecord(enemy);

  DrawEnemies(group);
  std::vector<std::string> ops;
  for (const KitCall& call : stage.kit.calls) ops.push_back(call.op);
  // Four calls in all: one for the living enemy, three for the one boss that is alive and of a
  // known kind.
  EXPECT_EQ(ops,
            (std::vector<std::string>{"DrawStretched", "FillBox", "FillBox", "DrawStretched"}));
  EXPECT_EQ(stage.kit.calls[0].args[4], 1002);
  EXPECT_EQ(stage.kit.calls[3].args[4], 2002);
}

}  // namespace
