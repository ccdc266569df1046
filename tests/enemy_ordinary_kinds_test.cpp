// The ordinary enemies: when they fire, what they fire, how they move.
#include <map>
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "enemy_fixture.h"
#include "platform/random.h"
#include "stage/bullet_kinds.h"
#include "stage/spawn.h"

namespace {

// An ordinary enemy as the enemy factory makes it.
CharaRecord Ordinary(EnemyKind kind, float x, float y) {
  EnemyGroupData made;
  SpawnEnemy(made, kind, x, y);
  return made.EnemyList.First();
}

// One firing as the schedule test sees it. The comparison lets whole schedules be checked with a
// single EXPECT_EQ.
struct Volley {
  int update;  // 1 for the enemy's first update
  int sound;
  std::size_t bullets;
  bool operator==(const Volley&) const = default;
};

// Lets a failed comparison print readable volleys instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Volley& v) {
  return out << "{update " << v.update << ", sound " << v.sound << ", " << v.bullets << " bullets}";
}

using OrdinaryEnemy = EnemyTest;

// Every ordinary kind of the kind table must have its firing schedule here: a
// new kind fails until its volleys are written down.
TEST_F(OrdinaryEnemy, EveryKindFiresOnItsScheduledUpdatesOnly) {
  struct Schedule {
    int updates;
    std::vector<Volley> volleys;
  };
  const std::map<EnemyKind, Schedule> schedules = {
      // Up at 4 pixels a frame under a gravity of 0.1: back below its line on
      // update 81; later hops leave from 4 pixels above it and take 82.
      {EnemyKind::kBouncer, {170, {{81, 12, 8}, {163, 12, 8}}}},
      // Glides 1/50 of the last 200 pixels a frame; within 10 pixels after 149 moves.
      {EnemyKind::kRammer, {320, {{150, 14, 20}}}},
      {EnemyKind::kSprayer, {320, {{101, 12, 8}, {301, 12, 8}}}},
      // The first step is not reached before update 115, so only the first cycle shows.
      {EnemyKind::kStepper, {100, {{41, 12, 3}, {51, 12, 3}, {61, 12, 3}}}},
      {EnemyKind::kRingShooter,
       {320,
        {{61, 12, 10}, {81, 12, 10}, {101, 12, 10}, {221, 12, 10}, {241, 12, 10}, {261, 12, 10}}}},
      {EnemyKind::kDrifter, {320, {}}},
  };
  for (const EnemyKindRow& row : kEnemyKinds) {
    if (row.boss) continue;
    SCOPED_TRACE(row.name);
    const auto schedule = schedules.find(row.kind);
    if (schedule == schedules.end()) {
      ADD_FAILURE() << row.name << " has no firing schedule in this test";
      continue;
    }
    group.EnemyList.Clear();
    group.EnemyBulletList.Clear();
    TakeSounds();
    group.EnemyList.AppendRecord(Ordinary(row.kind, 1100.0f, 300.0f));
    std::vector<Volley> seen;
    for (int update = 1; update <= schedule->second.updates; ++update) {
      const std::size_t before = group.EnemyBulletList.Size();
      Update();
      for (int sound : TakeSounds()) {
        seen.push_back({update, sound, group.EnemyBulletList.Size() - before});
      }
    }
    EXPECT_EQ(seen, schedule->second.volleys);
  }
}

TEST_F(OrdinaryEnemy, BouncerHopsLeftAndBouncesOnItsSpawnHeight) {
  group.EnemyList.AppendRecord(Ordinary(EnemyKind::kBouncer, 900.0f, 500.0f));
  Update();
  EXPECT_TRUE(TakeSounds().empty()) << "the first frame never bounces";
  EXPECT_FLOAT_EQ(OnlyEnemy().vy, -3.9f);
  EXPECT_FLOAT_EQ(OnlyEnemy().y, 496.1f);
  int bounceUpdate = 0;
  for (int update = 2; update <= 200 && bounceUpdate == 0; ++update) {
    const float xBefore = OnlyEnemy().x;
    Update();
    if (!TakeSounds().empty()) {
      bounceUpdate = update;
      // The fragments leave from the floor at the x before this frame's move.
      ASSERT_EQ(group.EnemyBulletList.Size(), 8u);
      for (const CharaRecord& b : Bullets()) {
        EXPECT_EQ(b.x, xBefore);
        EXPECT_EQ(b.y, 500.0f);
      }
    }
  }
  // Up at 4 pixels a frame, back down under a gravity of 0.1: about 80 frames a hop.
  EXPECT_GE(bounceUpdate, 80);
  EXPECT_LE(bounceUpdate, 82);
  EXPECT_FLOAT_EQ(OnlyEnemy().vy, -4.0f);
  EXPECT_FLOAT_EQ(OnlyEnemy().y, 496.0f);
  EXPECT_FLOAT_EQ(OnlyEnemy().x, 900.0f - static_cast<float>(bounceUpdate));
}

TEST_F(OrdinaryEnemy, BouncerFragmentsFollowTheirRandomDrawsInOrder) {
  CharaRecord bouncer = Ordinary(EnemyKind::kBouncer, 600.0f, 400.0f);
  bouncer.y = 400.5f;  // just below its floor
  bouncer.vy = 2.0f;
  group.EnemyList.AppendRecord(bouncer);
  Update();
  EXPECT_EQ(TakeSounds(), std::vector<int>{sound_slot::kEnemyShot});
  GameRandom mirror(kSeed);
  const auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 8u);
  for (const CharaRecord& b : bullets) {
    const int a = mirror.Next(200);
    const int c = mirror.Next(500);
    const int colour = mirror.Next(6);  // the Lob bullet's own colour draw
    EXPECT_EQ(b.look, bullet_look::kEllipse);
    EXPECT_EQ(b.kind, BulletRecordKind(bullet_kind::kLob));
    EXPECT_EQ(b.colour, colour);
    EXPECT_FLOAT_EQ(b.vx, static_cast<float>(-(a * 0.02)));
    EXPECT_FLOAT_EQ(b.vy, static_cast<float>(-(c * 0.01 + 2)));
  }
  // The bounce puts it back on its floor and sends it up again.
  EXPECT_FLOAT_EQ(OnlyEnemy().y, 396.0f);
  EXPECT_FLOAT_EQ(OnlyEnemy().vy, -4.0f);
}

TEST_F(OrdinaryEnemy, SprayerBulletsFollowTheirRandomDrawsInOrder) {
  CharaRecord sprayer = Ordinary(EnemyKind::kSprayer, 700.0f, 300.0f);
  sprayer.attackTimer = 0;
  group.EnemyList.AppendRecord(sprayer);
  Update();
  GameRandom mirror(kSeed);
  const auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 8u);
  for (const CharaRecord& b : bullets) {
    const int a = mirror.Next(300);
    const int c = mirror.Next(800);
    EXPECT_EQ(b.colour, mirror.Next(6));
    EXPECT_EQ(b.look, bullet_look::kEllipse);
    EXPECT_EQ(b.kind, BulletRecordKind(bullet_kind::kStraight));
    EXPECT_EQ(b.x, 700.0f);
    EXPECT_EQ(b.y, 300.0f);
    EXPECT_FLOAT_EQ(b.vx, static_cast<float>(-2 - (a * 0.01 + 2)));
    EXPECT_FLOAT_EQ(b.vy, static_cast<float>(4 - c * 0.01));
  }
  EXPECT_EQ(OnlyEnemy().attackTimer, 199);
}

TEST_F(OrdinaryEnemy, RammerRingIsAnEllipseShiftedLeftThenItFliesThroughThePlayer) {
  CharaRecord rammer = Ordinary(EnemyKind::kRammer, 905.0f, 300.0f);
  rammer.targetX = 900.0f;  // 5 pixels short of its point: fires now
  group.EnemyList.AppendRecord(rammer);
  playerX = 105.0f;
  playerY = 460.0f;
  Update();
  EXPECT_EQ(TakeSounds(), std::vector<int>{sound_slot::kEnemyShot3});
  const auto ring = Bullets();
  ASSERT_EQ(ring.size(), 20u);
  struct Expect {
    std::size_t index;
    float vx, vy;
  };
  // 0 straight down, 90 standing still, 180 up, 270 the fastest to the left.
  for (const Expect& e : {Expect{0, -2.0f, 5.0f}, Expect{5, 0.0f, 0.0f}, Expect{10, -2.0f, -5.0f},
                          Expect{15, -4.0f, 0.0f}}) {
    EXPECT_NEAR(ring[e.index].vx, e.vx, 1e-5) << "bullet " << e.index;
    EXPECT_NEAR(ring[e.index].vy, e.vy, 1e-5) << "bullet " << e.index;
  }
  for (const CharaRecord& b : ring) {
    EXPECT_EQ(b.look, bullet_look::kSmallOrb);
    EXPECT_EQ(b.x, 905.0f);
  }
  // Straight through where the player was, in 80 frames.
  EXPECT_FLOAT_EQ(OnlyEnemy().vx, -10.0f);
  EXPECT_FLOAT_EQ(OnlyEnemy().vy, 2.0f);
  EXPECT_EQ(OnlyEnemy().attackTimer, 0);
  Update(79);
  EXPECT_TRUE(TakeSounds().empty()) << "a Rammer fires only once";
  EXPECT_EQ(group.EnemyBulletList.Size(), 20u);
  EXPECT_NEAR(OnlyEnemy().x, 105.0f, 1e-2);
  EXPECT_NEAR(OnlyEnemy().y, 460.0f, 1e-2);
}

TEST_F(OrdinaryEnemy, DisarmedRammerKeepsItsVelocityAndNeverFires) {
  CharaRecord rammer = Ordinary(EnemyKind::kRammer, 500.0f, 300.0f);
  rammer.attackTimer = 0;
  rammer.vx = 4.0f;  // flying right: no edge but the left one removes it
  rammer.vy = 0.5f;
  group.EnemyList.AppendRecord(rammer);
  Update(400);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(group.EnemyBulletList.Empty());
  EXPECT_FLOAT_EQ(OnlyEnemy().x, 2100.0f);
  EXPECT_FLOAT_EQ(OnlyEnemy().y, 500.0f);
  EXPECT_EQ(OnlyEnemy().life, 5);
}

TEST_F(OrdinaryEnemy, StepperVolleyAimsAtThePlayerWithTwoSideShots) {
  struct Case {
    float playerX, playerY;
    double aim;  // degrees towards the player
  };
  const Case cases[] = {{500.0f, 700.0f, 0.0},
                        {100.0f, 300.0f, -90.0},
                        {500.0f, 100.0f, 180.0},
                        {800.0f, 600.0f, 45.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aim);
    group.EnemyList.Clear();
    group.EnemyBulletList.Clear();
    CharaRecord stepper = Ordinary(EnemyKind::kStepper, 600.0f, 400.0f);
    stepper.y = 300.0f;
    stepper.x = 500.0f;
    stepper.targetX = 400.0f;
    stepper.targetY = 300.0f;
    stepper.attackTimer = 0;  // fires in its first frame
    group.EnemyList.AppendRecord(stepper);
    playerX = c.playerX;
    playerY = c.playerY;
    Update();
    EXPECT_EQ(TakeSounds(), std::vector<int>{sound_slot::kEnemyShot});
    const auto volley = Bullets();
    ASSERT_EQ(volley.size(), 3u);
    const double offsets[] = {20.0, 0.0, -20.0};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(std::remainder(HeadingOf(volley[i]) - (c.aim + offsets[i]), 360.0), 0.0, 1e-3);
      EXPECT_NEAR(SpeedOf(volley[i]), 6.0, 1e-5);
      EXPECT_EQ(volley[i].look, bullet_look::kEllipse);
    }
  }
}

TEST_F(OrdinaryEnemy, StepperStartsAVolleyCycleOnEveryStep) {
  CharaRecord stepper = Ordinary(EnemyKind::kStepper, 1000.0f, 300.0f);
  stepper.x = 905.0f;  // within 10 pixels of its point at 900
  stepper.targetX = 900.0f;
  stepper.attackTimer = -30;  // between cycles
  group.EnemyList.AppendRecord(stepper);
  Update();
  EXPECT_EQ(OnlyEnemy().targetX, 800.0f);
  EXPECT_EQ(OnlyEnemy().attackTimer, 49);
  EXPECT_TRUE(TakeSounds().empty()) << "arriving is not yet a volley";
  std::vector<int> volleyUpdates;
  for (int update = 2; update <= 100; ++update) {
    Update();
    if (!TakeSounds().empty()) volleyUpdates.push_back(update);
  }
  EXPECT_EQ(volleyUpdates, (std::vector<int>{31, 41, 51}));
  EXPECT_EQ(group.EnemyBulletList.Size(), 9u);
}

TEST_F(OrdinaryEnemy, RingShooterRingsStartAtItsOffsetAndStopBefore360) {
  struct Case {
    int offset;
    std::vector<double> headings;
  };
  const std::vector<Case> cases = {
      {0, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324}},
      {20, {20, 56, 92, 128, 164, 200, 236, 272, 308, 344}},
      {50, {50, 86, 122, 158, 194, 230, 266, 302, 338}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    group.EnemyList.Clear();
    group.EnemyBulletList.Clear();
    CharaRecord shooter = Ordinary(EnemyKind::kRingShooter, 700.0f, 300.0f);
    shooter.attackTimer = 40;
    shooter.ringAngle = c.offset;
    group.EnemyList.AppendRecord(shooter);
    Update();
    const auto ring = Bullets();
    ASSERT_EQ(ring.size(), c.headings.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
      EXPECT_NEAR(std::remainder(HeadingOf(ring[i]) - c.headings[i], 360.0), 0.0, 1e-3);
      EXPECT_NEAR(SpeedOf(ring[i]), 2.5, 1e-5);
      EXPECT_EQ(ring[i].look, bullet_look::kSmallOrb);
    }
    EXPECT_EQ(OnlyEnemy().ringAngle, c.offset + 10);
    EXPECT_EQ(OnlyEnemy().attackTimer, 39);
  }
}

TEST_F(OrdinaryEnemy, RingShooterThirdRingRestartsTheCycle) {
  CharaRecord shooter = Ordinary(EnemyKind::kRingShooter, 700.0f, 300.0f);
  shooter.attackTimer = 0;
  shooter.ringAngle = 20;
  group.EnemyList.AppendRecord(shooter);
  Update();
  EXPECT_EQ(group.EnemyBulletList.Size(), 10u);
  EXPECT_EQ(OnlyEnemy().attackTimer, 159);
  EXPECT_EQ(OnlyEnemy().ringAngle, 0);
}

TEST_F(OrdinaryEnemy, DrifterMovesThreePixelsLeftWhateverItsVelocity) {
  CharaRecord drifter = Ordinary(EnemyKind::kDrifter, 700.0f, 300.0f);
  drifter.vx = 5.0f;
  drifter.vy = -7.0f;
  group.EnemyList.AppendRecord(drifter);
  Update(10);
  EXPECT_EQ(OnlyEnemy().x, 670.0f);
  EXPECT_EQ(OnlyEnemy().y, 300.0f);
  EXPECT_TRUE(group.EnemyBulletList.Empty());
  EXPECT_TRUE(TakeSounds().empty());
}

}  // namespace
