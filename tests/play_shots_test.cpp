// Options, volleys and bombs sent out by the ship.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/catalog.h"
#include "play/movers.h"
#include "play/ship.h"
#include "play/shots.h"
#include "play_test_game.h"

namespace {

// Runs the ship's update one frame at a time and checks what it adds to the shot list: two
// options, volleys of notes and rings of bomb fragments. Held keys, the gauge, the score, the
// ship's lives and the control flag decide what a frame sends out. Records are told apart by the
// mover they point to, and sounds show when a volley or bomb starts. New shots are also moved in
// the frame that creates them, so expected positions and counters already include one step. Two
// tests skip the ship and call WalkShots or a mover directly.
void ShipFrame(PlayTestGame& t) {
  UpdateShip(t.game->PlayerGroup, t.game->ControlEnabled);
}

std::size_t CountMovedBy(const CharaList& list, const BaseMover& mover) {
  // Compares addresses, so it relies on each mover accessor returning the same object every time.
  return static_cast<std::size_t>(std::count_if(
      list.begin(), list.end(), [&](const CharaRecord& r) { return r.mover == &mover; }));
}

}  // namespace

TEST(PlayShots, OptionsAppearAtTheShipAndAreDrawnInTheSameFrame) {
  PlayTestGame t;
  t.TakeControlAt(300, 400);
  t.kit.ClearCalls();
  ShipFrame(t);
  const CharaList& shots = t.game->PlayerGroup.ShotList;
  ASSERT_EQ(shots.Size(), 2u);
  EXPECT_EQ(shots.First().lane, 0.0f);
  EXPECT_EQ(std::next(shots.begin())->lane, 1.0f);
  for (const CharaRecord& option : shots) {
    EXPECT_EQ(option.mover, &TheYunitMover());
    EXPECT_EQ(option.x, 304.5f);  // already one step towards 50 ahead of the ship
    EXPECT_EQ(option.phase, 8.0f);
  }
  // Drawn half a turn apart at phase 0: 40 below and 40 above.
  EXPECT_EQ(t.game->PlayerGroup.optionPos[0].x, 304.5f);
  EXPECT_EQ(t.game->PlayerGroup.optionPos[0].y, 440.0f);
  // Compared with a tolerance, unlike the first option, because the half turn goes through rounded
  // trigonometry.
  EXPECT_NEAR(t.game->PlayerGroup.optionPos[1].y, 360.0f, 1e-4);
  const auto draws = t.kit.Calls("DrawStretched");
  ASSERT_EQ(draws.size(), 3u);  // ship, two options
  // A 32 pixel square around (304.5, 440), fractions dropped: 288.5 becomes 288 and 320.5 becomes
  // 320. Handle 307 is the last of the eight shot images.
  EXPECT_EQ(draws[1].args, (std::vector<double>{288, 424, 320, 456, 307, 1}));
}

TEST(PlayShots, OptionsCloseInWhileSlow) {
  PlayTestGame t;
  t.TakeControlAt(300, 400);
  t.kit.heldKeys = KeyBit(LogicalKey::kShift);
  ShipFrame(t);
  // Holding Shift halves the distance from the ship, from 40 to 20.
  EXPECT_EQ(t.game->PlayerGroup.optionPos[0].y, 420.0f);
}

TEST(PlayShots, VolleyCooldownFollowsTheGauge) {
  struct Case {
    int gauge;
    int cooldown;
  };
  // Every started group of five gauge points takes one frame off 30: 1 and 5 both give 29, 6 gives
  // 28, and 100 gives 30 - 20 = 10.
  for (const Case& c : {Case{0, 30}, Case{1, 29}, Case{5, 29}, Case{6, 28}, Case{100, 10}}) {
    PlayTestGame t;
    t.TakeControlAt(300, 400);
    CpGauge = c.gauge;
    t.kit.heldKeys = KeyBit(LogicalKey::kZ);
    ShipFrame(t);
    // Set on firing, then one frame already counted off.
    EXPECT_EQ(t.game->PlayerGroup.shotCooldown, c.cooldown - 1) << c.gauge;
  }
}

TEST(PlayShots, HoldingFireGivesAVolleyOfFourEveryCooldownFrames) {
  PlayTestGame t;
  t.TakeControlAt(300, 400);
  CpGauge = 100;  // a volley every 10 frames
  ShipFrame(t);   // the options take their places first
  t.kit.heldKeys = KeyBit(LogicalKey::kZ);
  std::vector<int> volleyFrames;
  for (int frame = 0; frame < 25; ++frame) {
    ShipFrame(t);
    if (frame == 0) {
      // Counted on the first frame only, since later frames mix notes of several volleys.
      EXPECT_EQ(CountMovedBy(t.game->PlayerGroup.ShotList, TheOnpuMover()), 4u);
    }
    const auto played = t.TakeSlotsPlayed();
    // Exactly one sound is expected for the four notes. TakeSlotsPlayed clears the recorded calls,
    // so a sound is not counted again in the next frame.
    if (std::count(played.begin(), played.end(), sound_slot::kShipShot) == 1)
      volleyFrames.push_back(frame);
  }
  EXPECT_EQ(volleyFrames, (std::vector<int>{0, 10, 20}));
}

TEST(PlayShots, NotesLeaveFromTheOptionsAndLanesTwoAndThreeFallAndClimb) {
  for (const auto& [keys, speed] :
       {std::pair{KeyBit(LogicalKey::kZ), 5},
        std::pair{KeyBit(LogicalKey::kZ) | KeyBit(LogicalKey::kShift), 2}}) {
    PlayTestGame t;
    t.TakeControlAt(300, 400);
    // Planted away from the ship, so that notes starting at the ship instead of the options would
    // be noticed.
    t.game->PlayerGroup.optionPos[0] = {250.0f, 450.0f};
    t.game->PlayerGroup.optionPos[1] = {250.0f, 350.0f};
    t.game->PlayerGroup.ShotList.AppendRecord(Target(0, 0, 0, 1));  // keeps the options away
    t.kit.heldKeys = keys;
    ShipFrame(t);
    std::vector<std::pair<float, float>> notes;
    for (const CharaRecord& r : t.game->PlayerGroup.ShotList) {
      if (r.mover != &TheOnpuMover()) continue;
      EXPECT_EQ(r.shipSpeed, speed);
      EXPECT_EQ(r.life, 1);
      EXPECT_EQ(r.hitH, 24);
      notes.emplace_back(r.x, r.y);
    }
    const float drop = static_cast<float>(speed * 4);
    // Each note has already flown 30 to the right, from 250 to 280. Lanes 2 and 3 also move by
    // four times the ship's speed: 20 gives 470 and 330 at speed 5, 8 gives 458 and 342 at speed
    // 2.
    EXPECT_EQ(notes, (std::vector<std::pair<float, float>>{
                         {280, 450}, {280, 350}, {280, 450 + drop}, {280, 350 - drop}}));
  }
}

TEST(PlayShots, NotesAndOptionsLeaveAtTheBounds) {
  struct Case {
    const BaseMover* mover;
    float x, y;
    float lane;
    bool leaves;
  };
  // A note flies 30 a frame, so 1021 ends at 1051, past the limit of 1050. In lane 3 at speed 5 it
  // climbs 20, so 109 ends at 89, above the limit of 90.
  const Case cases[] = {
      {&TheOnpuMover(), 1020, 400, 0, false},  // 1050 is still inside
      {&TheOnpuMover(), 1021, 400, 0, true},
      {&TheOnpuMover(), 500, 110, 3, false},  // climbs to 90, still inside
      {&TheOnpuMover(), 500, 109, 3, true},
      {&TheOnpuMover(), 500, 790, 2, false},  // falling notes are not stopped below
      {&TheYunitMover(), 1046, 400, 0, true},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    CharaRecord entry = Target(c.x, c.y, 24, 1);
    entry.lane = c.lane;
    entry.shipSpeed = 5;
    entry.drawW = 24;
    entry.mover = const_cast<BaseMover*>(c.mover);
    PlayerGroupData& group = t.game->PlayerGroup;
    // The entry must be alone in the list, so that Empty tells whether it left.
    group.ShotList.Clear();
    group.ShotList.AppendRecord(entry);
    CharaRecord ship = Target(1024, 400, 20, 1);
    t.kit.ClearCalls();
    WalkShots(group, ship);
    EXPECT_EQ(group.ShotList.Empty(), c.leaves) << c.x << "," << c.y;
    EXPECT_EQ(t.kit.Calls("DrawStretched").size(), 1u) << "drawn once even when leaving";
  }
}

TEST(PlayShots, BombCostsGaugeAndScoreAndIsRefusedBelowItsPrice) {
  struct Case {
    int gauge;
    int score;
    int control;
    bool starts;
    int scoreAfter;
  };
  // A bomb needs 25 gauge points and control, and costs 100 score, which stops at 0 when less is
  // left.
  const Case cases[] = {
      {25, 500, 1, true, 400},
      {24, 500, 1, false, 500},
      {100, 40, 1, true, 0},
      {100, 500, 0, false, 500},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    t.TakeControlAt(300, 400);
    // Must follow TakeControlAt, which switches control on.
    t.game->ControlEnabled = c.control;
    CpGauge = c.gauge;
    Score = c.score;
    t.kit.heldKeys = KeyBit(LogicalKey::kX);
    ShipFrame(t);
    const auto played = t.TakeSlotsPlayed();
    EXPECT_EQ(t.game->PlayerGroup.bombStarted, c.starts ? 1 : 0) << c.gauge;
    EXPECT_EQ(std::count(played.begin(), played.end(), sound_slot::kBomb), c.starts ? 1 : 0);
    EXPECT_EQ(Score, c.scoreAfter);
    // Starting costs no gauge by itself; the one point is for the first ring, sent out in the same
    // frame.
    EXPECT_EQ(CpGauge, c.starts ? c.gauge - 1 : c.gauge);
    EXPECT_EQ(CountMovedBy(t.game->PlayerGroup.ShotList, TheBOMMover()) > 0, c.starts);
  }
}

TEST(PlayShots, AShipWithNoLivesLeftNeitherFiresNorBombsWhileControlIsOn) {
  for (const int lives : {0, -1}) {
    PlayTestGame t;
    t.TakeControlAt(100, 409);
    // TakeControlAt has switched control on and the gauge is full, so only the missing lives can
    // refuse the keys.
    t.Ship().life = lives;
    CpGauge = 100;
    Score = 634;
    t.kit.heldKeys = KeyBit(LogicalKey::kZ) | KeyBit(LogicalKey::kX);
    ShipFrame(t);
    EXPECT_EQ(t.TakeSlotsPlayed(), std::vector<int>{}) << lives;
    EXPECT_EQ(t.game->PlayerGroup.bombStarted, 0);
    EXPECT_EQ(Score, 634);
    EXPECT_EQ(CpGauge, 100);
    EXPECT_EQ(CountMovedBy(t.game->PlayerGroup.ShotList, TheOnpuMover()), 0u);
    EXPECT_EQ(CountMovedBy(t.game->PlayerGroup.ShotList, TheBOMMover()), 0u);
  }
}

TEST(PlayShots, ABombIsTwentyFiveRingsAndTheNextOneWaitsFiftyFramesAfterTheLast) {
  PlayTestGame t;
  t.TakeControlAt(300, 400);
  CpGauge = 100;
  t.kit.heldKeys = KeyBit(LogicalKey::kX);
  std::vector<int> startFrames;
  std::size_t firstRing = 0;
  // Long enough for the second bomb to finish, with rings on frames 74 to 98, and too short for a
  // third, so the gauge ends at 100 - 2 * 25.
  for (int frame = 0; frame < 110; ++frame) {
    ShipFrame(t);
    if (frame == 0) firstRing = t.game->PlayerGroup.ShotList.Size() - 2;  // less the options
    if (t.game->PlayerGroup.bombStarted == 1) startFrames.push_back(frame);
  }
  // Rings on frames 0 to 24; the last ring's cooldown of 50 runs out for frame 74.
  EXPECT_EQ(startFrames, (std::vector<int>{0, 74}));
  EXPECT_EQ(CpGauge, 50) << "each bomb took one gauge point per ring";
  EXPECT_GE(firstRing, 18u);
  EXPECT_LE(firstRing, 36u);
}

TEST(PlayShots, BombFragmentsRetireAfterFiveSecondsOfTheFrameClock) {
  PlayTestGame t;
  CharaRecord fragment = Target(500, 400, 32, 1);
  fragment.drawW = 32;
  fragment.timer = 0;
  // KitPresent advances the frame clock by a sixtieth of a second. At exactly 5000 ms the fragment
  // still lives; the next frame retires it.
  for (int i = 0; i < 300; ++i) KitPresent();  // exactly 5000 ms
  TheBOMMover().Update(fragment, t.game->PlayerGroup, 0, 0);
  EXPECT_EQ(fragment.life, 1);
  KitPresent();
  TheBOMMover().Update(fragment, t.game->PlayerGroup, 0, 0);
  EXPECT_EQ(fragment.life, 0);
}
