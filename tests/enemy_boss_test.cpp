// The three bosses: routes and glides of every phase, timer attacks, arrival
// attacks, Boss2's beat and speed-ups.
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "enemy/kinds.h"
#include "enemy_fixture.h"
#include "platform/random.h"
#include "stage/bullet_kinds.h"

namespace {

// Boss0 falls through to the last return. For Boss2 the figure matters beyond survival, since its
// glide speeds up at fractions of its full life.
int FullLife(EnemyKind kind) {
  if (kind == EnemyKind::kBoss1) return 350;
  if (kind == EnemyKind::kBoss2) return 450;
  return 300;
}

// The tests share one pattern: put a boss into group.BossList, call Update, then read OnlyBoss,
// Bullets and TakeSounds. GlidingBoss stands at (800, 400) with a target at (500, 100), too far to
// count as arrived, so arrival attacks come only when a test moves the target close. Random
// attacks are checked with a second generator, mirror, started from the same seed and making the
// same draws. Adding, dropping or reordering a draw in the boss code therefore breaks these tests,
// even if the attack looks the same.
class BossTest : public EnemyTest {
 protected:
  // Lets `boss` make two timer attacks in a row, its attack timer run out
  // before each; returns every bullet fired.
  std::vector<CharaRecord> TwoTimerAttacks(CharaRecord boss) {
    boss.attackTimer = 0;
    group.BossList.AppendRecord(boss);
    Update();
    // The first attack has reloaded the timer, so it is put back to 0 in the list's own record;
    // otherwise the second volley would be many updates away.
    OnlyBoss().attackTimer = 0;
    Update();
    return Bullets();
  }

  // Each bullet leaves at its heading in degrees, at 4 pixels a frame, looking `look`.
  static void ExpectRingOfBullets(const std::vector<CharaRecord>& bullets,
                                  const std::vector<double>& headings, int look) {
    // A wrong count must stop here, because the loop indexes headings by the bullet's place.
    ASSERT_EQ(bullets.size(), headings.size());
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      // The remainder folds the difference into -180 to 180 degrees, so headings a full turn
      // apart, such as 370 and 10, count as equal.
      EXPECT_NEAR(std::remainder(HeadingOf(bullets[i]) - headings[i], 360.0), 0.0, 1e-3) << i;
      EXPECT_NEAR(SpeedOf(bullets[i]), 4.0, 1e-5);
      EXPECT_EQ(bullets[i].look, look);
    }
  }
};

TEST_F(BossTest, ArrivalTakesTheNextRouteStopAndGlidesAtThePhaseDivisor) {
  struct Case {
    EnemyKind kind;
    int phase;
    int index;
    float targetX, targetY;
    int next;
    float divisor;
    std::vector<int> sounds;
    int bullets;  // -1: a random number
  };
  // The index names the stop being taken, and next is the stop after it, wrapping to 0 at the end
  // of the route. Boss1's phase 2 only alternates between stops 0 and 1; a boss that enters it
  // with index 2 still gets a stop and then joins the loop at 0.
  const Case cases[] = {
      {EnemyKind::kBoss0, 1, 0, 700, 309, 1, 90, {sound_slot::kEnemyShot3}, 13},
      {EnemyKind::kBoss0, 1, 1, 700, 509, 2, 90, {sound_slot::kEnemyShot3}, 10},
      {EnemyKind::kBoss0, 1, 2, 900, 409, 0, 90, {sound_slot::kEnemyShot3}, 10},
      {EnemyKind::kBoss0, 2, 0, 900, 309, 1, 50, {sound_slot::kEnemyShot3}, -1},
      {EnemyKind::kBoss0, 2, 1, 900, 509, 2, 50, {sound_slot::kEnemyShot3}, -1},
      {EnemyKind::kBoss0, 2, 2, 700, 409, 0, 50, {sound_slot::kEnemyShot3}, -1},
      {EnemyKind::kBoss0, 3, 0, 700, 309, 1, 90, {sound_slot::kEnemyShot3}, 3},
      {EnemyKind::kBoss0, 3, 1, 700, 509, 2, 90, {sound_slot::kEnemyShot3}, 3},
      {EnemyKind::kBoss0, 3, 2, 900, 409, 0, 90, {sound_slot::kEnemyShot3}, 3},
      {EnemyKind::kBoss1, 1, 0, 700, 309, 1, 30, {}, 0},
      {EnemyKind::kBoss1, 1, 1, 700, 509, 2, 30, {}, 0},
      {EnemyKind::kBoss1, 1, 2, 900, 409, 0, 30, {}, 0},
      {EnemyKind::kBoss1, 2, 0, 800, 309, 1, 20, {sound_slot::kEnemyShot}, -1},
      {EnemyKind::kBoss1, 2, 1, 800, 609, 0, 20, {sound_slot::kEnemyShot}, -1},
      {EnemyKind::kBoss1, 2, 2, 900, 409, 0, 20, {sound_slot::kEnemyShot}, -1},
      {EnemyKind::kBoss1, 3, 0, 700, 209, 1, 35, {sound_slot::kEnemyShot3}, 1},
      {EnemyKind::kBoss1, 3, 1, 700, 609, 2, 35, {sound_slot::kEnemyShot3}, 1},
      {EnemyKind::kBoss1, 3, 2, 900, 409, 0, 35, {sound_slot::kEnemyShot3}, 1},
      {EnemyKind::kBoss2, 1, 0, 700, 309, 1, 35, {sound_slot::kEnemyShot}, 80},
      {EnemyKind::kBoss2, 1, 1, 700, 509, 2, 35, {sound_slot::kEnemyShot}, 60},
      {EnemyKind::kBoss2, 1, 2, 900, 409, 0, 35, {sound_slot::kEnemyShot}, 60},
      {EnemyKind::kBoss2, 2, 0, 700, 309, 1, 70, {sound_slot::kEnemyShot3}, 0},
      {EnemyKind::kBoss2, 2, 1, 700, 509, 2, 70, {sound_slot::kEnemyShot3}, 0},
      {EnemyKind::kBoss2, 2, 2, 900, 509, 3, 70, {sound_slot::kEnemyShot3}, 0},
      {EnemyKind::kBoss2, 2, 3, 900, 309, 0, 70, {sound_slot::kEnemyShot3}, 0},
      // Phase 3 also throws one hail bullet every frame.
      {EnemyKind::kBoss2, 3, 0, 700, 309, 1, 10, {sound_slot::kEnemyShot3}, 25},
      {EnemyKind::kBoss2, 3, 1, 700, 509, 2, 10, {sound_slot::kEnemyShot3}, 25},
      {EnemyKind::kBoss2, 3, 2, 900, 509, 3, 10, {sound_slot::kEnemyShot3}, 25},
      {EnemyKind::kBoss2, 3, 3, 900, 309, 0, 10, {sound_slot::kEnemyShot3}, 25},
  };
  // In phases 2 and 3 Boss2 also sounds on its beat, for example on frames 0 and 10. Frame 1
  // leaves only the arrival sound to compare.
  StageFrame = 1;  // off Boss2's beat
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << KindRow(c.kind).name << " phase " << c.phase
                                    << " index " << c.index);
    // The group and the recorded sounds outlive a case. Calling TakeSounds for its side effect
    // throws away what the last case left.
    group.BossList.Clear();
    group.EnemyBulletList.Clear();
    TakeSounds();
    CharaRecord boss = GlidingBoss(c.kind, c.phase, FullLife(c.kind));
    // The distance is 6 across and 7 down, about 9.2 pixels, just inside the arrival radius of 10.
    boss.targetX = 806.0f;  // arrival: closer than 10 pixels
    boss.targetY = 407.0f;
    boss.routeIndex = c.index;
    group.BossList.AppendRecord(boss);
    Update();
    const CharaRecord& b = OnlyBoss();
    EXPECT_EQ(b.targetX, c.targetX);
    EXPECT_EQ(b.targetY, c.targetY);
    EXPECT_EQ(b.routeIndex, c.next);
    // Arrival, the choice of the new stop and the first step towards it happen in one update. For
    // Boss0 in phase 1 at index 0 the step is (700 - 800) / 90, about -1.11 across, and (309 -
    // 400) / 90, about -1.01 down.
    EXPECT_FLOAT_EQ(b.vx, (c.targetX - 800.0f) / c.divisor);
    EXPECT_FLOAT_EQ(b.vy, (c.targetY - 400.0f) / c.divisor);
    EXPECT_FLOAT_EQ(b.x, 800.0f + b.vx);
    EXPECT_FLOAT_EQ(b.y, 400.0f + b.vy);
    EXPECT_EQ(TakeSounds(), c.sounds);
    if (c.bullets >= 0) {
      EXPECT_EQ(group.EnemyBulletList.Size(), static_cast<std::size_t>(c.bullets));
    } else {
      // The count depends on the random gaps, so only a lower limit is checked here. Tests further
      // down replay the draws of these attacks exactly.
      EXPECT_GT(group.EnemyBulletList.Size(), 10u);
    }
  }
}

TEST_F(BossTest, TenPixelsFromTheTargetIsNotYetArrived) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss0, 1, 250);
  boss.targetX = 806.0f;  // 6 and 8 pixels away: exactly 10
  boss.targetY = 408.0f;
  group.BossList.AppendRecord(boss);
  Update();
  EXPECT_EQ(OnlyBoss().targetX, 806.0f);
  EXPECT_EQ(OnlyBoss().routeIndex, 0);
  EXPECT_TRUE(TakeSounds().empty());
  // Without an arrival the velocity is still worked out, as the distance left divided by the
  // phase's divisor. The glide therefore slows down as the boss nears its target.
  EXPECT_FLOAT_EQ(OnlyBoss().vx, 6.0f / 90.0f);
}

TEST_F(BossTest, TimerAttacksFireAndReload) {
  struct Case {
    std::string attack;
    EnemyKind kind;
    int phase;
    int timer;
    std::vector<int> sounds;
    std::size_t bullets;
    int timerAfter;  // after this frame's decrement
  };
  // The trigger rule differs by attack. Boss0's attacks and Boss1's spirals fire only at exactly
  // 0, so a timer that is already negative just keeps falling. Boss1's aimed bullet fires at
  // anything below 1, even at -40. The decrement follows the attack in the same update, so the
  // timer found afterwards is one less than the reload: 49 after Boss0's ring means a reload of
  // 50.
  const std::vector<Case> cases = {
      {"Boss0 ring", EnemyKind::kBoss0, 1, 0, {sound_slot::kEnemyShot}, 12, 49},
      {"Boss0 ring waits for exactly 0", EnemyKind::kBoss0, 1, -1, {}, 0, -2},
      {"Boss0 random bullets", EnemyKind::kBoss0, 2, 0, {sound_slot::kEnemyShot}, 50, 99},
      {"Boss0 random bullets wait for exactly 0", EnemyKind::kBoss0, 2, -3, {}, 0, -4},
      {"Boss0 fan", EnemyKind::kBoss0, 3, 0, {sound_slot::kEnemyShot2}, 33, 14},
      {"Boss0 fan waits for exactly 0", EnemyKind::kBoss0, 3, 1, {}, 0, 0},
      {"Boss1 spirals", EnemyKind::kBoss1, 1, 0, {sound_slot::kEnemyShot}, 6, 7},
      {"Boss1 spirals wait for exactly 0", EnemyKind::kBoss1, 1, -1, {}, 0, -2},
      {"Boss1 aimed bullet", EnemyKind::kBoss1, 2, 0, {sound_slot::kEnemyShot3}, 1, 29},
      {"Boss1 aimed bullet below 1", EnemyKind::kBoss1, 2, -40, {sound_slot::kEnemyShot3}, 1, 29},
      {"Boss1 aimed bullet not yet", EnemyKind::kBoss1, 2, 1, {}, 0, 0},
      {"Boss1 phase 3 has no timer", EnemyKind::kBoss1, 3, 0, {}, 0, -1},
      {"Boss2 phase 1 has no timer", EnemyKind::kBoss2, 1, 0, {}, 0, -1},
      {"Boss2 walls not yet", EnemyKind::kBoss2, 2, 1, {}, 0, 0},
  };
  StageFrame = 1;  // off Boss2's beat
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    group.BossList.Clear();
    group.EnemyBulletList.Clear();
    TakeSounds();
    CharaRecord boss = GlidingBoss(c.kind, c.phase, FullLife(c.kind));
    boss.attackTimer = c.timer;
    group.BossList.AppendRecord(boss);
    // The target is far off, so no arrival attack mixes its bullets or sounds into the ones
    // counted here.
    Update();
    EXPECT_EQ(TakeSounds(), c.sounds);
    EXPECT_EQ(group.EnemyBulletList.Size(), c.bullets);
    EXPECT_EQ(OnlyBoss().attackTimer, c.timerAfter);
  }
}

TEST_F(BossTest, FirstTimerAttackComesOnTheTwoHundredFirstUpdate) {
  struct Case {
    EnemyKind kind;
    float startY, targetY;
  };
  for (const Case& c :
       {Case{EnemyKind::kBoss0, -200.0f, 359.0f}, Case{EnemyKind::kBoss1, -100.0f, 500.0f}}) {
    SCOPED_TRACE(KindRow(c.kind).name);
    group.BossList.Clear();
    TakeSounds();
    CharaRecord boss = GlidingBoss(c.kind, 1, c.kind == EnemyKind::kBoss0 ? 250 : 350);
    boss.x = 900.0f;
    boss.y = c.startY;
    boss.targetX = 900.0f;
    boss.targetY = c.targetY;
    // Updates 1 to 200 bring the timer from 200 down to 0. The attack tests the timer before the
    // decrement, so update 201 is the first to find it at 0.
    boss.attackTimer = 200;
    boss.ringAngle = c.kind == EnemyKind::kBoss0 ? 10 : 0;
    group.BossList.AppendRecord(boss);
    int firstRing = 0;
    for (int update = 1; update <= 201 && firstRing == 0; ++update) {
      Update();
      for (int sound : TakeSounds()) {
        // The sound alone identifies the timer attack: in phase 1, Boss0's arrivals play
        // kEnemyShot3 and Boss1's play nothing.
        if (sound == sound_slot::kEnemyShot) firstRing = update;
      }
    }
    // If no attack came within 201 updates, firstRing is still 0 and the check fails.
    EXPECT_EQ(firstRing, 201);
  }
}

TEST_F(BossTest, Boss0RingTurnsHalfItsSpacingEachTime) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss0, 1, 250);
  boss.ringAngle = 10;
  std::vector<double> headings;
  // Twelve bullets 30 degrees apart make a ring. The first starts at 10 (10, 40, up to 340), the
  // second at 25, so its bullets pass through the middle of the first ring's gaps.
  for (int i = 0; i < 24; ++i) headings.push_back((i < 12 ? 10.0 : 25.0) + 30.0 * (i % 12));
  ExpectRingOfBullets(TwoTimerAttacks(boss), headings, 1);
  // The angle turns by 15 after firing, not before: 10 is used, then 25, and 40 is left for the
  // next ring.
  EXPECT_EQ(OnlyBoss().ringAngle, 40);
}

TEST_F(BossTest, Boss0RainSprayFollowsItsDrawsInOrder) {
  struct Case {
    int index;
    std::size_t count;
    double leftward;
  };
  for (const Case& c : {Case{0, 13, -6.0}, Case{2, 10, -2.0}}) {
    SCOPED_TRACE(c.index);
    // The generator is shared with the boss code, so each case has to start it again from kSeed
    // for the new mirror below to agree with it.
    Reseed(kSeed);
    group.BossList.Clear();
    group.EnemyBulletList.Clear();
    CharaRecord boss = GlidingBoss(EnemyKind::kBoss0, 1, 250);
    // A target on the boss's own position counts as an arrival in the very first update.
    boss.targetX = 800.0f;
    boss.targetY = 400.0f;
    boss.routeIndex = c.index;
    group.BossList.AppendRecord(boss);
    Update();
    GameRandom mirror(kSeed);
    const auto spray = Bullets();
    ASSERT_EQ(spray.size(), c.count);
    for (const CharaRecord& b : spray) {
      // Two draws belong to each bullet, the one for vx first. With index 0, a = 250 and d = 100
      // give a velocity of (-8.5, -6).
      const int a = mirror.Next(1000);
      const int d = mirror.Next(500);  // Rain bullets are always red: no colour draw
      EXPECT_EQ(b.kind, BulletRecordKind(bullet_kind::kRain));
      EXPECT_EQ(b.look, bullet_look::kEllipse);
      // The boss also moves in this update, but the bullet starts from where it stood before the
      // move.
      EXPECT_EQ(b.x, 800.0f);
      EXPECT_FLOAT_EQ(b.vx, static_cast<float>(c.leftward - a * 0.01));
      EXPECT_FLOAT_EQ(b.vy, static_cast<float>(-5 - d * 0.01));
    }
  }
}

TEST_F(BossTest, Boss0CircleClosesInOnThePlayer) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss0, 2, 300);
  boss.targetX = 800.0f;
  boss.targetY = 400.0f;
  group.BossList.AppendRecord(boss);
  playerX = 150.0f;  // near the left edge: part of the circle lies off screen
  playerY = 300.0f;
  Update();
  // Each bullet makes its own colour draw before the step to the next place.
  GameRandom mirror(kSeed);
  std::size_t expectedCount = 0;
  float around = 0.0f;
  // The body runs before the test, as there is a bullet at the starting place whatever is drawn. A
  // draw of 0 adds no distance, so the next bullet shares the place of the one before.
  do {
    mirror.Next(6);
    around += static_cast<float>(mirror.Next(2) * 50);
    ++expectedCount;
  } while (around < 1500.0f);
  const auto circle = Bullets();
  ASSERT_EQ(circle.size(), expectedCount);
  // The circle has a radius of 400 around the player and begins straight below: 300 + 400 = 700.
  EXPECT_NEAR(circle[0].x, 150.0f, 1e-3);
  EXPECT_NEAR(circle[0].y, 700.0f, 1e-3);
  bool offScreen = false;
  for (const CharaRecord& b : circle) {
    EXPECT_NEAR(std::hypot(b.x - playerX, b.y - playerY), 400.0, 1e-2);
    EXPECT_NEAR(SpeedOf(b), 1.5, 1e-5);
    // Moving along its velocity brings it to the player.
    const double steps = 400.0 / 1.5;
    // At 1.5 pixels a frame the 400 pixels take about 267 frames. The bullets head for where the
    // player stood when they were fired and meet there.
    EXPECT_NEAR(b.x + b.vx * steps, playerX, 1e-2);
    EXPECT_NEAR(b.y + b.vy * steps, playerY, 1e-2);
    EXPECT_EQ(b.look, bullet_look::kLargeOrb);
    offScreen = offScreen || b.x < 0.0f;
  }
  // The circle reaches 250 pixels past the left edge (150 - 400). Bullets placed out there must be
  // kept, or the circle would have a hole.
  EXPECT_TRUE(offScreen);
}

TEST_F(BossTest, Boss0FanLeavesAGapTowardsThePlayer) {
  struct Case {
    float playerX, playerY;
    double aim;
  };
  // Headings count from straight down: a player below the boss is at 0 and one to its left at -90.
  for (const Case& c : {Case{800.0f, 700.0f, 0.0}, Case{500.0f, 400.0f, -90.0},
                        Case{800.0f, 400.0f, 0.0}}) {  // on the boss: atan2(0, 0) is 0
    SCOPED_TRACE(c.aim);
    group.BossList.Clear();
    group.EnemyBulletList.Clear();
    CharaRecord boss = GlidingBoss(EnemyKind::kBoss0, 3, 300);
    boss.attackTimer = 0;
    group.BossList.AppendRecord(boss);
    playerX = c.playerX;
    playerY = c.playerY;
    Update();
    const auto fan = Bullets();
    ASSERT_EQ(fan.size(), 33u);
    for (std::size_t k = 0; k < fan.size(); ++k) {
      // The 33 bullets run from 15 to 335 degrees past the aim in steps of 10. That leaves 40
      // degrees open around the player, from 25 on one side of the aim to 15 on the other.
      const double expected = c.aim + 15.0 + 10.0 * static_cast<double>(k);
      EXPECT_NEAR(std::remainder(HeadingOf(fan[k]) - expected, 360.0), 0.0, 1e-3) << k;
      EXPECT_NEAR(SpeedOf(fan[k]), 12.0, 1e-4);
      EXPECT_EQ(fan[k].look, bullet_look::kLargeOrb);
      EXPECT_EQ(fan[k].timer, 220) << "short-lived straight bullets";
    }
  }
}

// What a boss in its third phase throws when it arrives at a route stop:
// Boss0 three Roses that burst, Boss1 one Sprinkler.
TEST_F(BossTest, PhaseThreeArrivalThrowsItsBulletsFromTheBoss) {
  struct Thrown {
    int look;
    float kind, vx, vy;
  };
  struct Case {
    EnemyKind bossKind;
    int life;
    std::vector<Thrown> thrown;
  };
  const Case cases[] = {
      {EnemyKind::kBoss0,
       300,
       {{bullet_look::kRose, BulletRecordKind(bullet_kind::kBurst), -3.0f, 1.0f},
        {bullet_look::kRose, BulletRecordKind(bullet_kind::kBurst), -3.0f, 0.0f},
        {bullet_look::kRose, BulletRecordKind(bullet_kind::kBurst), -3.0f, -1.0f}}},
      {EnemyKind::kBoss1,
       350,
       {{bullet_look::kLargeOrb, BulletRecordKind(bullet_kind::kSprinkler), -6.0f, 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KindRow(c.bossKind).name);
    // Replacing the whole group removes the last boss and its bullets in one step, so Bullets
    // returns only this case's throw.
    group = EnemyGroupData{};
    CharaRecord boss = GlidingBoss(c.bossKind, 3, c.life);
    boss.targetX = 800.0f;
    boss.targetY = 400.0f;
    group.BossList.AppendRecord(boss);
    Update();
    const auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), c.thrown.size());
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      EXPECT_EQ(bullets[i].look, c.thrown[i].look);
      EXPECT_EQ(bullets[i].kind, c.thrown[i].kind);
      EXPECT_EQ(bullets[i].vx, c.thrown[i].vx);
      EXPECT_EQ(bullets[i].vy, c.thrown[i].vy);
    }
  }
}

TEST_F(BossTest, Boss1SpiralsTurnAgainstEachOther) {
  // First volley: both spirals on the same three arms; then 10 degrees one
  // way and 15 the other.
  ExpectRingOfBullets(TwoTimerAttacks(GlidingBoss(EnemyKind::kBoss1, 1, 350)),
                      {120, 240, 360, 120, 240, 360, 130, 250, 370, 105, 225, 345}, 2);
  // After each volley the first spiral turns by 10 and the second by -15, hence 20 and -30 after
  // two. In the second volley the arm at 120 has accordingly become 130 in one spiral and 105 in
  // the other.
  EXPECT_EQ(OnlyBoss().ringAngle, 20);
  EXPECT_EQ(OnlyBoss().secondRingAngle, -30);
}

TEST_F(BossTest, Boss1AimedBulletReachesThePlayerIn150Frames) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss1, 2, 350);
  // The target stays far away, so the arrival ring of this phase does not fire and the aimed
  // bullet is alone in the list.
  boss.attackTimer = 0;
  group.BossList.AppendRecord(boss);
  playerX = 200.0f;
  playerY = 250.0f;
  Update();
  ASSERT_EQ(group.EnemyBulletList.Size(), 1u);
  const CharaRecord& b = group.EnemyBulletList.First();
  EXPECT_EQ(b.look, bullet_look::kLargeOrb);
  // The flight time is fixed, not the speed: (200 - 800) / 150 = -4 across and (250 - 400) / 150 =
  // -1 down. A player further away gets a faster bullet.
  EXPECT_FLOAT_EQ(b.vx, -4.0f);
  EXPECT_FLOAT_EQ(b.vy, -1.0f);
}

TEST_F(BossTest, Boss1BounceRingStartsStraightDownWithRandomGaps) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss1, 2, 350);
  boss.targetX = 800.0f;
  boss.targetY = 400.0f;
  group.BossList.AppendRecord(boss);
  Update();
  // Each Bounce bullet makes its colour draw before the gap to the next one is drawn.
  GameRandom mirror(kSeed);
  std::vector<int> headings;
  // The loop's step runs after its body, which puts the colour draw before the gap draw, as in the
  // boss code. Moving the gap draw into the body ahead of the colour would shift all later
  // headings.
  for (int theta = 0; theta < 360; theta += 15 + mirror.Next(10)) {
    headings.push_back(theta);
    mirror.Next(6);
  }
  const auto ring = Bullets();
  ASSERT_EQ(ring.size(), headings.size());
  EXPECT_NEAR(ring[0].vx, 0.0f, 1e-6);
  EXPECT_NEAR(ring[0].vy, 2.0f, 1e-6);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    EXPECT_EQ(ring[i].kind, BulletRecordKind(bullet_kind::kBounce));
    EXPECT_EQ(ring[i].look, bullet_look::kEllipse);
    EXPECT_NEAR(SpeedOf(ring[i]), 2.0, 1e-5);
    EXPECT_NEAR(std::remainder(HeadingOf(ring[i]) - headings[i], 360.0), 0.0, 1e-3) << i;
  }
}

TEST_F(BossTest, Boss2FirstUpdateAtItsSpawnPointFiresTheCloud) {
  // The stage frame is left alone here because phase 1 has no beat, so no frame can add a sound.
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss2, 1, 450);
  boss.x = 900.0f;
  boss.y = 500.0f;
  boss.targetX = 900.0f;
  boss.targetY = 500.0f;
  boss.attackTimer = 400;
  group.BossList.AppendRecord(boss);
  Update();
  EXPECT_EQ(TakeSounds(), std::vector<int>{sound_slot::kEnemyShot});
  const auto cloud = Bullets();
  ASSERT_EQ(cloud.size(), 80u);
  for (const CharaRecord& b : cloud) {
    EXPECT_EQ(b.kind, BulletRecordKind(bullet_kind::kRetarget));
    EXPECT_EQ(b.x, 900.0f) << "fired before the boss moves";
    EXPECT_GE(b.vx, -3.0f);
    EXPECT_LE(b.vx, 3.0f);
    EXPECT_GE(b.vy, -3.0f);
    EXPECT_LE(b.vy, 3.0f);
  }
  EXPECT_EQ(OnlyBoss().targetX, 700.0f);
  EXPECT_EQ(OnlyBoss().targetY, 309.0f);
  // Phase 1 of Boss2 has no timer attack; the timer merely counts down, from 400 to 399.
  EXPECT_EQ(OnlyBoss().attackTimer, 399);
}

TEST_F(BossTest, Boss2WallClosesHalfTheScreenByRouteIndex) {
  struct Case {
    int index;
    bool column;  // a column enters from the right, a row falls from the top
    int start;
    int direction;
    int bound;
  };
  // Even route indexes build a column at the right edge and odd ones a row at the top. Each begins
  // near the middle of the screen and runs towards one edge, so the other half stays open.
  const Case cases[] = {{0, true, 409, 1, 768},
                        {1, false, 450, 1, 1024},
                        {2, true, 409, -1, 0},
                        {3, false, 420, -1, 0}};
  // The silence checked below holds only off the beat, since phase 2 would sound on frame 0 or 5.
  StageFrame = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    group.BossList.Clear();
    group.EnemyBulletList.Clear();
    CharaRecord boss = GlidingBoss(EnemyKind::kBoss2, 2, 450);
    boss.routeIndex = c.index;
    boss.attackTimer = 0;
    group.BossList.AppendRecord(boss);
    Update();
    EXPECT_EQ(TakeSounds(), std::vector<int>{}) << "the wall itself is silent";
    const auto bullets = Bullets();
    ASSERT_GE(bullets.size(), 2u);
    // One large aimless orb is fired ahead of the wall, so the wall's own bullets start at index
    // 1.
    const CharaRecord& large = bullets[0];
    EXPECT_EQ(large.look, bullet_look::kLargeOrb);
    EXPECT_GE(large.vx, -7.0f);
    EXPECT_LE(large.vx, -3.0f);
    EXPECT_GE(large.vy, -4.0f);
    EXPECT_LE(large.vy, 4.0f);
    int previous = 0;
    for (std::size_t i = 1; i < bullets.size(); ++i) {
      const CharaRecord& b = bullets[i];
      EXPECT_EQ(b.look, bullet_look::kEllipse);
      EXPECT_EQ(b.timer, 220);
      const int place = static_cast<int>(c.column ? b.y : b.x);
      if (c.column) {
        EXPECT_EQ(b.x, 1050.0f);
        EXPECT_GE(b.vx, -8.0f);
        EXPECT_LE(b.vx, -5.0f);
        EXPECT_EQ(b.vy, 0.0f);
      } else {
        EXPECT_EQ(b.y, 0.0f);
        EXPECT_EQ(b.vx, 0.0f);
        EXPECT_GE(b.vy, 2.0f);
        EXPECT_LE(b.vy, 4.0f);
      }
      if (i == 1) {
        EXPECT_EQ(place, c.start);
      } else {
        // Multiplying by the direction makes a step positive whichever way the wall grows: from
        // 409 to 398 with direction -1 is a step of 11.
        const int step = (place - previous) * c.direction;
        EXPECT_GE(step, 9);
        EXPECT_LE(step, 14);
      }
      previous = place;
    }
    // The last bullet stands short of the bound, and one more step would reach it.
    EXPECT_GT((c.bound - previous) * c.direction, 0);
    EXPECT_LE((c.bound - previous) * c.direction, 14);
    EXPECT_EQ(OnlyBoss().attackTimer, 14);
  }
}

TEST_F(BossTest, Boss2WallNeverPlacesABulletOnItsBound) {
  struct Case {
    int index;
    int start;
    int direction;
    int bound;
  };
  const Case cases[] = {{0, 409, 1, 768}, {1, 450, 1, 1024}, {2, 409, -1, 0}, {3, 420, -1, 0}};
  StageFrame = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Find a seed whose steps land exactly on the bound.
    std::uint32_t seed = 0;
    // Each candidate seed is played through the wall's draws until one walk ends exactly on the
    // bound. Only such a seed can tell a wall that stops before its bound from one that also fills
    // it.
    for (std::uint32_t candidate = 1; candidate < 2000 && seed == 0; ++candidate) {
      GameRandom mirror(candidate);
      for (int draw : {400, 800, 6}) mirror.Next(draw);  // the large bullet
      int place = c.start;
      while ((place - c.bound) * c.direction < 0) {
        // The order has to match the wall's: speed, colour, then the step to the next place. The
        // speed draw is 300 wide for a column and 200 for a row, and one wrong width would send
        // the walk elsewhere.
        mirror.Next(c.index % 2 == 0 ? 300 : 200);  // speed
        mirror.Next(6);                             // colour
        place += c.direction * (9 + mirror.Next(5));
      }
      if (place == c.bound) seed = candidate;
    }
    // Without a seed that hits the bound the checks below would prove nothing, so the search must
    // succeed.
    ASSERT_NE(seed, 0u);
    Reseed(seed);
    group.BossList.Clear();
    group.EnemyBulletList.Clear();
    CharaRecord boss = GlidingBoss(EnemyKind::kBoss2, 2, 450);
    boss.routeIndex = c.index;
    boss.attackTimer = 0;
    group.BossList.AppendRecord(boss);
    Update();
    ASSERT_GT(group.EnemyBulletList.Size(), 2u);
    const CharaRecord last = Bullets().back();
    const float place = c.index % 2 == 0 ? last.y : last.x;
    EXPECT_NE(place, static_cast<float>(c.bound));
    // The sign covers both directions: the last bullet has to lie strictly on the near side of the
    // bound.
    EXPECT_GT((static_cast<float>(c.bound) - place) * static_cast<float>(c.direction), 0.0f);
  }
}

TEST_F(BossTest, Boss2BeatFollowsTheStageFrame) {
  struct Case {
    int phase;
    unsigned stageFrame;
    bool beat;
  };
  // Phase 2 beats on frames 0 and 5 but not 7, phase 3 on 10 but not 11. Phase 1 stays silent even
  // on frame 10, so the beat needs both the right frame and the right phase.
  const Case cases[] = {{2, 0, true},  {2, 5, true},   {2, 7, false},
                        {3, 10, true}, {3, 11, false}, {1, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " frame " << c.stageFrame);
    group.BossList.Clear();
    TakeSounds();
    group.BossList.AppendRecord(GlidingBoss(EnemyKind::kBoss2, c.phase, 450));
    // The beat follows the shared stage clock and not the boss's attack timer, so setting
    // StageFrame is enough to bring it on.
    StageFrame = c.stageFrame;
    Update();
    const auto sounds = TakeSounds();
    if (!c.beat) {
      EXPECT_TRUE(sounds.empty());
    } else if (c.phase == 2) {
      EXPECT_EQ(sounds, std::vector<int>{13});
    } else {
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_TRUE(sounds[0] == sound_slot::kEnemyShot || sounds[0] == sound_slot::kEnemyShot2)
          << sounds[0];
    }
  }
}

TEST_F(BossTest, Boss2HailDrawsBeforeTheBeatSound) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss2, 3, 450);
  group.BossList.AppendRecord(boss);
  // Frame 20 lies on the beat of phase 3, so a single update gives both the hail bullet and the
  // sound.
  StageFrame = 20;
  Update();
  GameRandom mirror(kSeed);
  // The draws follow the boss's order: both velocity parts, look, colour, and last the sound. A
  // sound drawn earlier would change the bullet as well.
  const int a = mirror.Next(1000);
  const int b = mirror.Next(1000);
  const int look = mirror.Next(2) + 1;
  const int colour = mirror.Next(6);
  const int slot = mirror.Next(1) == 0 ? sound_slot::kEnemyShot : sound_slot::kEnemyShot2;
  ASSERT_EQ(group.EnemyBulletList.Size(), 1u);
  const CharaRecord& hail = group.EnemyBulletList.First();
  EXPECT_EQ(hail.look, look);
  EXPECT_EQ(hail.colour, colour);
  // A draw of 300 gives 5 - 3 = 2, and draws above 500 turn the speed negative, so hail flies both
  // ways on either axis.
  EXPECT_FLOAT_EQ(hail.vx, static_cast<float>(5 - a * 0.01));
  EXPECT_FLOAT_EQ(hail.vy, static_cast<float>(5 - b * 0.01));
  EXPECT_EQ(TakeSounds(), std::vector<int>{slot});
}

TEST_F(BossTest, Boss2BurstIsARaggedRingOf24) {
  CharaRecord boss = GlidingBoss(EnemyKind::kBoss2, 3, 450);
  boss.targetX = 800.0f;
  boss.targetY = 400.0f;
  group.BossList.AppendRecord(boss);
  StageFrame = 1;
  Update();
  GameRandom mirror(kSeed);
  // Hail comes before the ring, so its four draws are used up first to bring the mirror level with
  // the ring's first bullet. For the same reason the loop below starts at index 1.
  for (int hailDraw : {1000, 1000, 2, 6}) mirror.Next(hailDraw);  // the frame's hail bullet
  const auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 25u);
  for (std::size_t i = 1; i < bullets.size(); ++i) {
    // Past 360 degrees the first six directions come again.
    const double theta = 20.0 * static_cast<double>(i - 1) * 3.1415926535 / 180;
    // Sine and cosine get separate lengths, which bends the direction as well as the speed. At 40
    // degrees with a = 100 and b = 200 the velocity is about (1.93, 3.06), a heading near 32
    // degrees.
    const int a = mirror.Next(300);
    const int b = mirror.Next(300);
    EXPECT_EQ(bullets[i].colour, mirror.Next(6));
    EXPECT_EQ(bullets[i].look, bullet_look::kEllipse);
    EXPECT_FLOAT_EQ(bullets[i].vx, static_cast<float>(std::sin(theta) * (a * 0.01 + 2))) << i;
    EXPECT_FLOAT_EQ(bullets[i].vy, static_cast<float>(std::cos(theta) * (b * 0.01 + 2))) << i;
  }
}

TEST_F(BossTest, Boss2GlidesFasterAsItsLifeRunsLow) {
  struct Case {
    int phase;
    int life;
    float divisor;
  };
  // Each limit is tested on both sides. Phases 2 and 3 speed up below half of 450, so 225 is still
  // slow and 224 is not. Phase 3 does so again below an eighth, 56.25, between 57 and 56. Phase 1
  // keeps its divisor at any life.
  const Case cases[] = {
      {1, 450, 35}, {1, 10, 35},  {2, 450, 70}, {2, 225, 70}, {2, 224, 40}, {2, 5, 40},
      {3, 450, 10}, {3, 225, 10}, {3, 224, 4},  {3, 57, 4},   {3, 56, 2},   {3, 1, 2},
  };
  StageFrame = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " life " << c.life);
    group.BossList.Clear();
    CharaRecord boss = GlidingBoss(EnemyKind::kBoss2, c.phase, 450);
    // Only the current life is lowered, after GlidingBoss has set the full life; passing the low
    // value to GlidingBoss would make the boss look unhurt.
    boss.life = c.life;  // full life stays 450
    group.BossList.AppendRecord(boss);
    Update();
    // The target lies 300 pixels away on both axes, so a smaller divisor means a longer step: at
    // life 56 in phase 3 the boss covers 150 pixels of each in one frame.
    EXPECT_FLOAT_EQ(OnlyBoss().vx, -300.0f / c.divisor);
    EXPECT_FLOAT_EQ(OnlyBoss().vy, -300.0f / c.divisor);
  }
}

}  // namespace
