// Effect bursts: their sizes, colours, motion and fading.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit.h"
#include "play/effects.h"
#include "play_test_game.h"

// Spawns particle effects from seeded random numbers, checks the records they leave in a list,
// then steps and draws them frame by frame. SpawnEffect fills a CharaList, UpdateEffects moves,
// shrinks and removes its records, and DrawEffects issues the circles. The recording kit supplies
// the random numbers and keeps the draw calls, so each test builds one before it spawns or draws.
TEST(PlayEffects, BurstsHaveTheirTypesCountsSizesAndFadeStyles) {
  struct Case {
    int type;
    int value;
    std::size_t fewest, most;
    int size;
    float kind;
  };
  // Spark steps of 60 to at most 120 degrees need three to six particles to reach 360. Type 4
  // spawns nothing.
  const Case cases[] = {
      {effect::kSparks, 0, 3, 6, 100, 1.0f},      {effect::kBurst, 10, 26, 120, 400, 0.0f},
      {effect::kBurst, 100, 4, 120, 400, 0.0f},   {effect::kBossBurst, 1, 720, 720, 400, 1.0f},
      {effect::kShipBurst, 0, 52, 60, 300, 1.0f}, {4, 0, 0, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      RecordingKit kit(seed);
      CharaList effects;
      SpawnEffect(c.type, effects, 200.5f, 300.0f, c.value);
      ASSERT_GE(effects.Size(), c.fewest) << c.type;
      ASSERT_LE(effects.Size(), c.most) << c.type;
      for (const CharaRecord& p : effects) {
        ASSERT_EQ(p.x, 200.5f);
        ASSERT_EQ(p.radius20, c.size);
        ASSERT_EQ(p.kind, c.kind);
        ASSERT_EQ(p.life, 1);
      }
    }
  }
}

TEST(PlayEffects, SparksDrawStepSpeedsAndColorsInOrderUntilAFullTurn) {
  RecordingKit kit(3);
  CharaList effects;
  SpawnEffect(effect::kSparks, effects, 0, 0, 0);
  RecordingKit replay(3);  // the same numbers again, drawn by hand
  float a = 0;
  auto it = effects.begin();
  do {
    ASSERT_NE(it, effects.end());
    // The draws must keep this order, angle step, two speeds, three colours: one swapped or extra
    // KitRandom call shifts every number after it.
    a += static_cast<float>(60 + KitRandom(60));
    const double r = a * 3.1415926535 / 180;
    const double speedX = 3 + KitRandom(600) * 0.01;
    const double speedY = 3 + KitRandom(600) * 0.01;
    EXPECT_NEAR(it->vx, std::sin(r) * speedX, 1e-5) << a;
    EXPECT_NEAR(it->vy, std::cos(r) * speedY, 1e-5) << a;
    EXPECT_EQ(it->red, 100 + KitRandom(155));
    EXPECT_EQ(it->green, 100 + KitRandom(155));
    EXPECT_EQ(it->blue, 100 + KitRandom(155));
    ++it;
  } while (a < 360.0f);
  EXPECT_EQ(it, effects.end()) << "the particle at or past 360 degrees is the last";
}

TEST(PlayEffects, ParticlesShrinkAndLeaveOnceTheirSizeFallsBelowZero) {
  RecordingKit kit;
  CharaList effects;
  CharaRecord p;
  p.x = 10;
  p.y = 10;
  p.vx = 1;
  p.vy = 2;
  p.radius20 = 10;
  p.red = 1;
  p.green = 2;
  p.blue = 3;
  p.kind = 1.0f;
  p.life = 1;
  effects.AppendRecord(p);
  std::vector<double> radii;
  for (int frame = 0; frame < 4; ++frame) {
    UpdateEffects(effects);
    DrawEffects(effects);
  }
  for (const KitCall& call : kit.Calls("DrawCircle")) radii.push_back(call.args[2]);
  EXPECT_EQ(radii, (std::vector<double>{0, 0})) << "sizes 5 and 0 are drawn, -5 is not";
  // The second draw follows two updates, so x is 10 + 2 * 1 and y is 10 + 2 * 2: particles of this
  // kind keep their speed.
  EXPECT_EQ(kit.Calls("DrawCircle")[1].args, (std::vector<double>{12, 14, 0, 1, 2, 3, 1}));
  EXPECT_TRUE(effects.Empty());
}

TEST(PlayEffects, BurstParticlesSpeedUpOnePercentAFrame) {
  RecordingKit kit;
  CharaList effects;
  SpawnEffect(effect::kBurst, effects, 0, 0, 10);
  // Copied before the updates empty the list; it is replayed alone below.
  const CharaRecord first = effects.First();
  const std::size_t particles = effects.Size();
  // Size 400 lasts 80 shrinks of 5; the 81st fades every particle out.
  for (int frame = 0; frame < 80; ++frame) UpdateEffects(effects);
  EXPECT_EQ(effects.Size(), particles);
  UpdateEffects(effects);
  EXPECT_TRUE(effects.Empty());
  CharaList one;
  one.AppendRecord(first);
  for (int frame = 0; frame < 79; ++frame) UpdateEffects(one);
  ASSERT_EQ(one.Size(), 1u);
  // The particle starts at speed 1.6, so the division leaves only the growth, about 2.195 after 79
  // frames.
  const double grown = std::hypot(one.First().vx, one.First().vy) / 1.6;
  EXPECT_NEAR(grown, std::pow(1.01, 79), 1e-3);
}
