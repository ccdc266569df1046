// The ship: the slide-in, steering speed, the play area and its drawing.
#include <gtest/gtest.h>

#include "play/ship.h"
#include "play_test_game.h"

namespace {

// SlideIn has to run before UpdateShip: it may switch ControlEnabled on, and the update then reads
// the new value in the same frame.
void RunShipFrame(PlayTestGame& t) {
  SlideIn(*t.game);
  UpdateShip(t.game->PlayerGroup, t.game->ControlEnabled);
}

}  // namespace

// Every field is made dirty first, since a freshly built game would already hold the expected
// values. The negative bomb cooldown has to return to 0 as well.
TEST(PlayShip, ResetMakesTwoLivesOrEndlessOnesAndEmptiesTheLists) {
  for (const auto& [playMode, lives] : {std::pair{0, 2}, std::pair{1, 9999}}) {
    PlayTestGame t;
    t.game->PlayerGroup.ShotList.AppendRecord(Target(0, 0, 0, 1));
    t.game->PlayerGroup.shotCooldown = 9;
    t.game->PlayerGroup.bombCooldown = -70;
    t.game->PlayerGroup.bombFrames = 3;
    ResetShip(t.game->PlayerGroup, playMode);
    ASSERT_EQ(t.game->PlayerGroup.ShipList.Size(), 1u);
    EXPECT_EQ(t.Ship().life, lives);
    EXPECT_EQ(t.Ship().hitH, 20);
    EXPECT_EQ(t.Ship().collide, 2);
    // The ship points at the animation table of its own group and holds no copy, so the group has
    // to outlive the record's use.
    EXPECT_EQ(t.Ship().anim, &t.game->PlayerGroup.AnimTable);
    EXPECT_TRUE(t.game->PlayerGroup.ShotList.Empty());
    EXPECT_EQ(t.game->PlayerGroup.shotCooldown, 0);
    EXPECT_EQ(t.game->PlayerGroup.bombCooldown, 0);
    EXPECT_EQ(t.game->PlayerGroup.bombFrames, 0);
  }
}

// The slide adds 2 a frame from -20, but the update holds the ship at the left edge. Frame 1 moves
// it to -18 and ends at 0, so frame n ends at 2 * (n - 1) and frame 50 at 98.
TEST(PlayShip, SlidesInFromTheLeftEdgeAndGetsControlOnTheFiftyFirstFrame) {
  PlayTestGame t;
  t.kit.heldKeys = KeyBit(LogicalKey::kUp);  // ignored until control returns
  EXPECT_EQ(t.Ship().x, -20.0f);
  EXPECT_EQ(t.game->ControlEnabled, 0);
  for (int frame = 1; frame <= 50; ++frame) {
    RunShipFrame(t);
    ASSERT_EQ(t.Ship().x, 2.0f * static_cast<float>(frame - 1)) << frame;
    ASSERT_EQ(t.Ship().y, 409.0f);
    ASSERT_EQ(t.game->ControlEnabled, 0);
  }
  // This frame takes the ship to 100 and hands over control. The Up key held since the start now
  // counts, and y goes from 409 to 404.
  RunShipFrame(t);
  EXPECT_EQ(t.game->ControlEnabled, 1);
  EXPECT_EQ(t.Ship().y, 404.0f) << "control is back already for that frame's update";
  RunShipFrame(t);
  EXPECT_EQ(t.Ship().x, 100.0f) << "the slide stops once control is back";
}

// Both axes move at full speed on a diagonal: Left with Up gives -5 and -5, with no shortening to
// keep the length at 5.
TEST(PlayShip, MovesFiveOrTwoWhileSlowAndOppositeKeysCancel) {
  struct Case {
    std::uint32_t keys;
    float dx, dy;
  };
  const std::uint32_t slow = KeyBit(LogicalKey::kShift);
  const Case cases[] = {
      {KeyBit(LogicalKey::kRight), 5, 0},
      {KeyBit(LogicalKey::kLeft) | KeyBit(LogicalKey::kUp), -5, -5},
      {KeyBit(LogicalKey::kDown) | KeyBit(LogicalKey::kRight) | slow, 2, 2},
      {KeyBit(LogicalKey::kUp) | slow, 0, -2},
      {KeyBit(LogicalKey::kLeft) | KeyBit(LogicalKey::kRight), 0, 0},
      {KeyBit(LogicalKey::kUp) | KeyBit(LogicalKey::kDown), 0, 0},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    t.TakeControlAt(500, 400);
    t.kit.heldKeys = c.keys;
    UpdateShip(t.game->PlayerGroup, t.game->ControlEnabled);
    EXPECT_EQ(t.Ship().x, 500 + c.dx) << c.keys;
    EXPECT_EQ(t.Ship().y, 400 + c.dy) << c.keys;
  }
}

// x is held to 0 to 1024 and y to 100 to 718, after the step: from 716, Down would reach 721 and
// ends at 718. The cases without control start outside the area and are pulled back too.
TEST(PlayShip, StaysInsideThePlayAreaAlsoWithoutControl) {
  struct Case {
    float x, y;
    std::uint32_t keys;
    int control;
    float wantX, wantY;
  };
  const Case cases[] = {
      {2, 102, KeyBit(LogicalKey::kLeft) | KeyBit(LogicalKey::kUp), 1, 0, 100},
      {1022, 716, KeyBit(LogicalKey::kRight) | KeyBit(LogicalKey::kDown), 1, 1024, 718},
      {-18, 409, 0, 0, 0, 409},
      {1100, 50, 0, 0, 1024, 100},
      {500, 800, 0, 0, 500, 718},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    t.TakeControlAt(c.x, c.y);
    // TakeControlAt switches control on, so the case's own value has to be set after it.
    t.game->ControlEnabled = c.control;
    t.kit.heldKeys = c.keys;
    UpdateShip(t.game->PlayerGroup, t.game->ControlEnabled);
    EXPECT_EQ(t.Ship().x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(t.Ship().y, c.wantY) << c.x << "," << c.y;
  }
}

// Image sets 0, 1 and 2 are level, left and right. With Left and Right both held the ship stands
// still, yet the right set is drawn because Right is looked at last.
TEST(PlayShip, DrawsTheTurnAnimationOfTheLastHeldDirection) {
  struct Case {
    std::uint32_t keys;
    double image;
  };
  // FrameCount 7 picks image 1 of every set (period 6).
  const Case cases[] = {
      {0, 601},
      {KeyBit(LogicalKey::kLeft), 611},
      {KeyBit(LogicalKey::kRight), 621},
      {KeyBit(LogicalKey::kLeft) | KeyBit(LogicalKey::kRight), 621},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    FrameCount = 7;
    t.TakeControlAt(300, 300);
    t.kit.heldKeys = c.keys;
    t.kit.ClearCalls();
    UpdateShip(t.game->PlayerGroup, t.game->ControlEnabled);
    const auto draws = t.kit.Calls("DrawStretched");
    ASSERT_FALSE(draws.empty());
    // Read after the update because the ship is drawn where it has moved to: with Left held it
    // stands at 295 and is drawn from 263 to 327.
    const double x = t.Ship().x;
    EXPECT_EQ(draws[0].args, (std::vector<double>{x - 32, 268, x + 32, 332, c.image, 1}));
  }
}

TEST(PlayShip, ShowsTheTurningHitMarkWhileSlowEvenDuringTheSlideIn) {
  PlayTestGame t;
  t.kit.heldKeys = KeyBit(LogicalKey::kShift);
  // The kit's clock advances by a sixtieth of a second with each present, so time passes in a test
  // only through these calls.
  for (int i = 0; i < 30; ++i) KitPresent();  // the clock reads 500 ms
  t.kit.ClearCalls();
  RunShipFrame(t);
  const auto marks = t.kit.Calls("DrawRotated");
  ASSERT_EQ(marks.size(), 1u);
  // The slide brought x from -20 to -18 and the update then held it at 0, so the mark follows the
  // corrected position.
  EXPECT_EQ(marks[0].args[0], 0);
  EXPECT_EQ(marks[0].args[1], 409);
  EXPECT_EQ(marks[0].args[2], 64);
  EXPECT_EQ(marks[0].args[3], 64);
  // The scale shrinks a picture 128 wide to 20, the hit size that ResetShip gives the ship. The
  // angle is 100 degrees at 500 ms, passed in radians.
  EXPECT_DOUBLE_EQ(marks[0].args[4], 20.0 / 128);
  EXPECT_NEAR(marks[0].args[5], 100 * 3.1415926535 / 180, 1e-9);
  EXPECT_EQ(marks[0].args[6], 700);

  t.kit.heldKeys = 0;
  t.kit.ClearCalls();
  RunShipFrame(t);
  EXPECT_TRUE(t.kit.Calls("DrawRotated").empty());
}

// The list holds two options and one used entry before the second update. Losing the used one
// while the options stay put shows that removal goes on when moving and drawing have stopped.
TEST(PlayShip, ADeadShipIsNotDrawnAndItsShotsNeitherMoveNorDraw) {
  PlayTestGame t;
  t.TakeControlAt(300, 300);
  UpdateShip(t.game->PlayerGroup, t.game->ControlEnabled);  // options appear
  CharaRecord used = Target(400, 300, 24, 0);
  t.game->PlayerGroup.ShotList.AppendRecord(used);
  t.Ship().life = 0;
  // Taken before the update under test, as a living ship would pull the option further towards its
  // place.
  const float optionX = t.game->PlayerGroup.ShotList.First().x;
  t.kit.ClearCalls();
  UpdateShip(t.game->PlayerGroup, t.game->ControlEnabled);
  EXPECT_TRUE(t.kit.Calls("DrawStretched").empty());
  EXPECT_EQ(t.game->PlayerGroup.ShotList.Size(), 2u) << "used entries still leave";
  EXPECT_EQ(t.game->PlayerGroup.ShotList.First().x, optionX);
}
