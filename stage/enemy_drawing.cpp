/*
 * Draws bullets, enemies and bosses from the group's records without changing them, skipping those
 * whose life is 0 or less. A bullet's look picks the drawing routine and the first picture of its
 * run in EnemyBulletImages; its colour is the offset into that run. Orbs are stretched into a box,
 * while ellipses and roses are turned about a fixed point. Enemies and bosses find their animation
 * through the kind table, and a boss also gets a life bar.
 */
#include "stage/enemy_drawing.h"

#include <cmath>

#include "enemy/kinds.h"
#include "platform/kit.h"
#include "play/angles.h"
#include "stage/bullet_kinds.h"

namespace {

// Colours 0..6 give each run seven pictures: ellipses 0..6, small orbs 7..13, large orbs 14..20. A
// small orb of colour 3 is picture 10. The rose has a single picture, so its colour is not used.
constexpr int kEllipseFirstImage = 0;
constexpr int kSmallOrbFirstImage = 7;
constexpr int kLargeOrbFirstImage = 14;
constexpr int kRoseImage = 21;

// The turned bullets: the point of their picture they turn about (both
// coordinates) and the scale they are drawn at.
constexpr double kEllipseCentre = 64.0;
constexpr double kEllipseScale = 0.18;
constexpr double kRoseCentre = 128.0;
constexpr double kRoseScale = 0.25;

// The boss's life bar: its rows above the sprite and its colours (the filled
// part, then the frame).
constexpr int kLifeBarTopAbove = 20;
constexpr int kLifeBarBottomAbove = 10;
constexpr int kLifeBarRed = 255, kLifeBarGreen = 100, kLifeBarBlue = 100;
constexpr int kLifeBarFrameGrey = 200;

int Half(int n) {
  return n / 2;
}

int ImageAt(const EnemyGroupData& group, int index) {
  // An index outside the table yields -1 instead of a read past its end.
  if (index < 0 || index >= static_cast<int>(group.EnemyBulletImages.size())) return -1;
  return group.EnemyBulletImages[static_cast<std::size_t>(index)];
}

void DrawOrb(const CharaRecord& bullet, int image) {
  // The half width serves both axes, so an orb is square: a 32 pixel orb at x 100 spans 84 to 116.
  const int h = Half(bullet.drawW);
  KitDrawStretched(static_cast<int>(bullet.x - static_cast<float>(h)),
                   static_cast<int>(bullet.y - static_cast<float>(h)),
                   static_cast<int>(bullet.x + static_cast<float>(h)),
                   static_cast<int>(bullet.y + static_cast<float>(h)), image, 1);
}

// 0 when the bullet flies straight up, growing clockwise.
void DrawEllipse(const CharaRecord& bullet, int image) {
  // Screen y grows downward, hence the negated vy. Flying right (vx 1, vy 0) gives a quarter turn.
  const double angle = std::atan2(static_cast<double>(bullet.vx), -static_cast<double>(bullet.vy));
  KitDrawRotated(static_cast<int>(bullet.x), static_cast<int>(bullet.y), kEllipseCentre,
                 kEllipseCentre, kEllipseScale, angle, image, 1, 0);
}

void DrawRose(const CharaRecord& bullet, int image) {
  const double angle = Radians(bullet.spin);
  KitDrawRotated(static_cast<int>(bullet.x), static_cast<int>(bullet.y), kRoseCentre, kRoseCentre,
                 kRoseScale, angle, image, 1, 0);
}

// The bar sits above the sprite, lower over a sprite whose top is clear.
void DrawLifeBar(const CharaRecord& boss) {
  const int w = Half(boss.drawW);
  const int h = Half(boss.drawH);
  // Pixels per life point. With drawW 200 and maxLife 400 it is 0.5, so 100 life left fills 50
  // pixels.
  const float ratio = static_cast<float>(boss.drawW) / boss.maxLife;
  const int d = KindRow(boss.enemyKind).lifeBarDrop;
  const float left = boss.x - static_cast<float>(w);
  // With y 300, h 100 and no drop the bar runs from 180 to 190; a drop of 15 moves both down to
  // 195 and 205.
  const int top =
      static_cast<int>(boss.y - static_cast<float>(h + kLifeBarTopAbove) + static_cast<float>(d));
  const int bottom = static_cast<int>(boss.y - static_cast<float>(h + kLifeBarBottomAbove) +
                                      static_cast<float>(d));
  KitFillBox(static_cast<int>(left), top,
             static_cast<int>(left + static_cast<float>(boss.life) * ratio), bottom,
             KitRgb(kLifeBarRed, kLifeBarGreen, kLifeBarBlue), 1);
  // The frame comes after the filled part so that it stays visible over it, and it spans the full
  // width to show how much life is lost.
  KitFillBox(static_cast<int>(left), top, static_cast<int>(boss.x + static_cast<float>(w)), bottom,
             KitRgb(kLifeBarFrameGrey, kLifeBarFrameGrey, kLifeBarFrameGrey), 0);
}

}  // namespace

void DrawEnemyBullets(const EnemyGroupData& group) {
  for (const CharaRecord& bullet : group.EnemyBulletList) {
    if (bullet.life <= 0) continue;
    switch (bullet.look) {
      case bullet_look::kSmallOrb:
        DrawOrb(bullet, ImageAt(group, kSmallOrbFirstImage + bullet.colour));
        break;
      case bullet_look::kEllipse:
        DrawEllipse(bullet, ImageAt(group, kEllipseFirstImage + bullet.colour));
        break;
      case bullet_look::kLargeOrb:
        DrawOrb(bullet, ImageAt(group, kLargeOrbFirstImage + bullet.colour));
        break;
      case bullet_look::kRose:
        DrawRose(bullet, ImageAt(group, kRoseImage));
        break;
      default:
        break;
    }
  }
}

void DrawEnemies(const EnemyGroupData& group) {
  for (const CharaRecord& enemy : group.EnemyList) {
    if (enemy.life <= 0) continue;
    DrawAnimated(enemy.drawW, catalog::LookSet(KindRow(enemy.enemyKind).look), group.EnemyAnimTable,
                 static_cast<int>(enemy.x), static_cast<int>(enemy.y));
  }
  for (const CharaRecord& boss : group.BossList) {
    if (boss.life <= 0) continue;
    // The bar goes first, so the sprite covers it wherever the two overlap.
    DrawLifeBar(boss);
    DrawAnimated(boss.drawW, catalog::LookSet(KindRow(boss.enemyKind).look), group.BossAnimTable,
                 static_cast<int>(boss.x), static_cast<int>(boss.y));
  }
}
