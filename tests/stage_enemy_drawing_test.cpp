/*
 * Calls DrawEnemyBullets and DrawEnemies on hand-filled lists and compares the draw calls recorded
 * by the kit, argument by argument. The fixture gives the pictures distinct handles, so the handle
 * in a call tells which picture was chosen. One test instead loads the game's real enemy pictures
 * and maps handles back to their paths. Calls pile up in the kit until ClearCalls, so loops clear
 * them before each drawing they count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "app/shoot_game.h"
#include "enemy/kinds.h"
#include "stage/bullet_motion.h"
#include "stage/enemy_drawing.h"
#include "stage/spawn.h"
#include "stage_test_support.h"

namespace {

constexpr double kPi = 3.1415926535;          // the game's own degree conversion
constexpr double kTruePi = std::numbers::pi;  // what atan2 gives

// Handles 300 to 321 are bullets, 1001 to 1005 enemies and 2001 to 2003 bosses, so a picture from
// the wrong table cannot pass. The tests below expect bullet image colour for look 2, 7 + colour
// for look 1, 14 + colour for look 3, and 21 for look 4: look 1 in colour 3 is handle 310.
class StageEnemyDrawing : public ::testing::Test {
 protected:
  StageEnemyDrawing() {
    // Bullet image i has the handle 300 + i.
    for (int i = 0; i < 22; ++i) group.EnemyBulletImages[static_cast<std::size_t>(i)] = 300 + i;
    // Enemy set k shows the image 1000 + k, boss set k the image 2000 + k.
    for (int k = 1; k <= 5; ++k) group.EnemyAnimTable.AddImage(k, 1000 + k);
    for (int k = 1; k <= 3; ++k) group.BossAnimTable.AddImage(k, 2000 + k);
  }

  // Builds the record directly, without the spawn's random colour. The result refers to the bullet
  // in the list, so a test can still change what will be drawn.
  CharaRecord& AddBullet(int look, int colour, float x, float y) {
    CharaRecord b;
    b.look = look;
    b.colour = colour;
    b.x = x;
    b.y = y;
    b.life = 1;
    // The same sizes that SpawnEnemyBullet gives these looks.
    b.drawW = b.drawH = look == 3 ? 32 : 16;
    group.EnemyBulletList.AppendRecord(b);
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
  // Each edge is truncated by itself: -3.5 - 8 = -11.5 becomes -11, where rounding down would give
  // -12, and -3.5 + 8 = 4.5 becomes 4.
  EXPECT_EQ(calls[2].args, (Args{-11, -4, 4, 12, 307, 1}));
}

TEST_F(StageEnemyDrawing, EllipsesTurnAlongTheirFlight) {
  struct Case {
    float vx, vy;
    double angle;
  };
  // These are the values of atan2(vx, -vy): 0 is up, and the angle grows clockwise on the screen.
  // A bullet at rest gets pi, because atan2 of 0 and negative zero is pi.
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
    // The game's shortened pi differs from the true one by about 9e-11, so this tolerance still
    // tells them apart.
    EXPECT_NEAR(a[5], c.angle, 1e-12);
    EXPECT_EQ(Args(a.begin() + 6, a.end()), (Args{305, 1, 0}));
  }
}

// A rose turns as it flies, whatever its motion; drawing it changes nothing.
TEST_F(StageEnemyDrawing, RosesTurnFiveDegreesAFrameAndAreDrawnAtTheirTurn) {
  CharaRecord& rose = AddBullet(4, 3, 400.0f, 200.0f);
  rose.kind = 4.0f;  // a Burst: it flies on until x 300
  rose.vx = -1.0f;
  rose.timer = 400;
  MoveEnemyBullets(group, 0.0f, 0.0f);
  DrawEnemyBullets(group);
  DrawEnemyBullets(group);
  // Two drawings have followed one move, and the turn is still 5.
  EXPECT_EQ(rose.spin, 5);
  MoveEnemyBullets(group, 0.0f, 0.0f);
  DrawEnemyBullets(group);
  EXPECT_EQ(rose.spin, 10);
  const auto calls = stage.kit.Calls("DrawRotated");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].args, (Args{399, 200, 128, 128, 0.25, 5 * kPi / 180, 321, 1, 0}));
  // The second drawing without a move in between must repeat the first exactly.
  EXPECT_EQ(calls[1].args, calls[0].args);
  EXPECT_DOUBLE_EQ(calls[2].args[5], 10 * kPi / 180);
}

TEST_F(StageEnemyDrawing, DeadBulletsAndUnknownLooksAreNotDrawn) {
  AddBullet(1, 0, 10.0f, 10.0f).life = 0;
  AddBullet(4, 0, 10.0f, 10.0f).life = 0;
  AddBullet(0, 0, 10.0f, 10.0f);
  AddBullet(5, 0, 10.0f, 10.0f);
  AddBullet(3, 1, 10.0f, 10.0f);
  DrawEnemyBullets(group);
  ASSERT_EQ(stage.kit.calls.size(), 1u);
  // Of the five bullets one is drawn, the large orb of colour 1, with image 14 + 1.
  EXPECT_EQ(stage.kit.calls[0].args[4], 315);
  EXPECT_EQ(group.EnemyBulletList.begin()->spin, 0);
  // The second bullet is a dead rose, and drawing must not turn it.
  EXPECT_EQ(std::next(group.EnemyBulletList.begin())->spin, 0);
}

// Every kind, a new one too, is drawn at its size with a picture from its own
// look's folder, as the game loads them.
TEST(StageEnemyLooks, EveryKindIsDrawnWithAPictureOfItsOwnLook) {
  // The kit has to be in place before LoadEnemyAssets so that the loads are recorded.
  StageKit stage;
  ShootGame game;
  game.LoadEnemyAssets();
  std::map<int, std::string> pathOfImage;
  int handle = 100;  // the recording kit's first
  // Handles are given out in load order, so counting the recorded loads rebuilds the handle of
  // each path. This must happen before the first ClearCalls below, which drops those records.
  for (const KitCall& load : stage.kit.Calls("LoadImage")) pathOfImage[handle++] = load.path;
  for (const EnemyKindRow& row : kEnemyKinds) {
    SCOPED_TRACE(row.name);
    EnemyGroupData& group = game.EnemyGroup;
    group.EnemyList.Clear();
    group.BossList.Clear();
    SpawnEnemy(group, row.kind, 600.0f, 300.0f);
    CharaRecord& drawn = row.boss ? group.BossList.First() : group.EnemyList.First();
    // Setting the position again keeps the expected box independent of what the spawn does with
    // it.
    drawn.x = 600.0f;
    drawn.y = 300.0f;
    for (unsigned frame : {0u, 7u, 50u}) {
      FrameCount = frame;
      stage.kit.ClearCalls();
      DrawEnemies(group);
      // A boss also produces FillBox calls for its bar, so just the sprite calls are counted.
      const auto sprites = stage.kit.Calls("DrawStretched");
      ASSERT_EQ(sprites.size(), 1u);
      const Args& a = sprites[0].args;
      const double half = row.size / 2;
      EXPECT_EQ(Args(a.begin(), a.begin() + 4),
                (Args{600 - half, 300 - half, 600 + half, 300 + half}));
      const std::string folder =
          RecordingKit::HostPath(catalog::kEnemyLooks[static_cast<std::size_t>(row.look)].folder);
      // Searching back from position 0 can match at the start alone, so the path must begin with
      // the folder.
      EXPECT_EQ(pathOfImage[static_cast<int>(a[4])].rfind(folder, 0), 0u)
          << pathOfImage[static_cast<int>(a[4])] << " is not in " << folder;
    }
  }
}

TEST_F(StageEnemyDrawing, BossesCarryAHitPointBarOverTheirSprite) {
  // The bar is as wide as the sprite at full life, 10 high, and starts 20 above the sprite's top.
  // For Boss0, size 256 centred on (500, 400), that is x 372 and y 400 - 128 - 20 = 252; life 125
  // of 250 fills 128 pixels, up to x 500. With life 500 the fill is 512 wide and ends at 884,
  // while the frame still ends at 628.
  struct Case {
    EnemyKind kind;
    int size;
    int life;
    float maxLife;
    int image;
    Args bar;    // filled, in (255, 100, 100)
    Args frame;  // outline, in (200, 200, 200)
  };
  const Case cases[] = {
      {EnemyKind::kBoss0, 256, 125, 250.0f, 2001, {372, 252, 500, 262}, {372, 252, 628, 262}},
      {EnemyKind::kBoss1, 256, 350, 350.0f, 2002, {372, 252, 628, 262}, {372, 252, 628, 262}},
      // Boss2's tall sprite has the bar 50 pixels lower.
      {EnemyKind::kBoss2, 512, 225, 450.0f, 2003, {244, 174, 500, 184}, {244, 174, 756, 184}},
      // More life than the phase's full life overflows the frame.
      {EnemyKind::kBoss0, 256, 500, 250.0f, 2001, {372, 252, 884, 262}, {372, 252, 628, 262}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KindRow(c.kind).name) + " life " + std::to_string(c.life));
    group.BossList.Clear();
    stage.kit.ClearCalls();
    CharaRecord boss;
    boss.enemyKind = c.kind;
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
    // The last value tells the filled bar, 1, from the outlined frame, 0.
    bar.insert(bar.end(), {255, 100, 100, 1});
    EXPECT_EQ(calls[0].args, bar);
    EXPECT_EQ(calls[1].op, "FillBox");
    Args frame = c.frame;
    frame.insert(frame.end(), {200, 200, 200, 0});
    EXPECT_EQ(calls[1].args, frame);
    EXPECT_EQ(calls[2].op, "DrawStretched");
    EXPECT_EQ(calls[2].args[4], c.image);
  }
}

TEST_F(StageEnemyDrawing, EnemiesComeBeforeBossesAndTheDeadAreSkipped) {
  CharaRecord boss;
  boss.enemyKind = EnemyKind::kBoss1;
  boss.life = 10;
  boss.maxLife = 10.0f;
  boss.drawW = boss.drawH = 256;
  group.BossList.AppendRecord(boss);
  // The same boss is added alive and then dead; if the dead one were drawn, the list of calls
  // below would be longer.
  boss.life = 0;
  group.BossList.AppendRecord(boss);

  CharaRecord enemy;
  enemy.enemyKind = EnemyKind::kRingShooter;
  // Here the dead enemy comes first, so skipping it must not end the walk before the live one.
  enemy.life = 0;
  enemy.drawW = 128;
  group.EnemyList.AppendRecord(enemy);
  enemy.life = 1;
  group.EnemyList.AppendRecord(enemy);

  DrawEnemies(group);
  std::vector<std::string> ops;
  for (const KitCall& call : stage.kit.calls) ops.push_back(call.op);
  EXPECT_EQ(ops,
            (std::vector<std::string>{"DrawStretched", "FillBox", "FillBox", "DrawStretched"}));
  // Handle 1002 is the ring shooter's picture and 2002 is Boss1's, which confirms whose sprites
  // the first and last calls are.
  EXPECT_EQ(stage.kit.calls[0].args[4], 1002);
  EXPECT_EQ(stage.kit.calls[3].args[4], 2002);
}

}  // namespace
