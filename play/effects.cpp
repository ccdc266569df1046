/*
 * Builds the particle bursts of hits and explosions and ages them until they vanish. SpawnEffect
 * chooses a style by type and steps an angle round the circle, and AppendParticle adds one record
 * to the caller's list for each step. UpdateEffects then moves, shrinks and erases those records,
 * and DrawEffects paints what is left; PlayFrame runs both once a frame, in that order.
 */
#include "play/effects.h"

#include <cmath>

#include "platform/kit.h"
#include "play/angles.h"

namespace {

constexpr float kConstantSpeed = 1.0f;
constexpr float kSpeedingUp = 0.0f;

struct BurstStyle {
  int colorBase;
  int colorRange;
  int size;  // radius20: radius x 20
  // Copied into the record's kind, where UpdateEffects looks for kSpeedingUp; it does not change
  // how fast the particle shrinks.
  float fade;
};

// One particle at angle `a` degrees. Random draws in this order: x speed and
// y speed (unless the speed is fixed), then red, green, blue.
void AppendParticle(CharaList& effects, float x, float y, float a, const BurstStyle& style,
                    bool fixedSpeed, bool white) {
  // Angle 0 points down the screen and 90 to the right.
  const float r = static_cast<float>(Radians(a));
  CharaRecord particle;
  particle.x = x;
  particle.y = y;
  if (fixedSpeed) {
    particle.vx = std::sin(r) * 1.6f;
    particle.vy = std::cos(r) * 1.6f;
  } else {
    const float speedX = static_cast<float>(3 + KitRandom(600) * 0.01);
    const float speedY = static_cast<float>(3 + KitRandom(600) * 0.01);
    particle.vx = std::sin(r) * speedX;
    particle.vy = std::cos(r) * speedY;
  }
  // White skips the three colour draws, so a kShipBurst never reads its colour base and range.
  if (white) {
    particle.red = particle.green = particle.blue = 255;
  } else {
    particle.red = style.colorBase + KitRandom(style.colorRange);
    particle.green = style.colorBase + KitRandom(style.colorRange);
    particle.blue = style.colorBase + KitRandom(style.colorRange);
  }
  particle.radius20 = style.size;
  particle.kind = style.fade;
  particle.life = 1;
  effects.AppendRecord(particle);
}

}  // namespace

void SpawnEffect(int type, CharaList& effects, float x, float y, int value) {
  if (type == effect::kBossBurst) {
    const BurstStyle style{200, 55, 400, kConstantSpeed};
    for (int step = 1; step <= 720; ++step) {
      AppendParticle(effects, x, y, static_cast<float>(step) * 0.5f, style, false, false);
    }
    return;
  }
  BurstStyle style{};
  if (type == effect::kSparks) {
    style = {100, 155, 100, kConstantSpeed};
  } else if (type == effect::kBurst) {
    style = {200, 55, 400, kSpeedingUp};
  } else if (type == effect::kShipBurst) {
    style = {255, 0, 300, kConstantSpeed};
  } else {
    return;
  }
  float a = 0.0f;
  do {
    // The angle is tested after the append, so the last particle may sit at
    // or beyond 360 degrees.
    if (type == effect::kSparks) {
      // Each step is at least 60 degrees, so sparks number at most six: 60, 120 and so on to 360.
      a += static_cast<float>(60 + KitRandom(60));
    } else if (type == effect::kBurst) {
      a += static_cast<float>(3 + KitRandom(value));
    } else {
      a += static_cast<float>(6 + KitRandom(1));
    }
    AppendParticle(effects, x, y, a, style, type == effect::kBurst, type == effect::kShipBurst);
  } while (a < 360.0f);
}

void UpdateEffects(CharaList& effects) {
  effects.Walk([](CharaRecord& particle) {
    if (particle.life <= 0) return true;
    particle.x += particle.vx;
    particle.y += particle.vy;
    particle.radius20 -= 5;
    // Zero still counts as alive: a size of 400 reaches 0 after 80 updates and dies on the 81st,
    // at -5.
    if (particle.radius20 < 0) particle.life = 0;
    if (HasKind(particle, kSpeedingUp)) {
      particle.vy = static_cast<float>(particle.vy * 1.01);
      particle.vx = static_cast<float>(particle.vx * 1.01);
    }
    return particle.life <= 0;  // nothing reads a faded particle
  });
}

void DrawEffects(const CharaList& effects) {
  for (const CharaRecord& particle : effects) {
    if (particle.life <= 0) continue;
    // Whole-number division: 395 draws a radius of 19, and anything below 20 a radius of 0.
    KitDrawCircle(static_cast<int>(particle.x), static_cast<int>(particle.y),
                  particle.radius20 / 20, KitRgb(particle.red, particle.green, particle.blue), 1);
  }
}
