#include "play/collisions.h"

#include <algorithm>

#include "app/globals.h"
#include "app/screen_size.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "platform/kit.h"
#include "play/effects.h"
#include "play/play_values.h"
#include "play/ship.h"

namespace {

constexpr int kHitsPerGaugePoint = 6;
// Hits count towards the gauge only once no bomb has been used for a while.
constexpr int kStreakBombCooldown = -50;

struct EntryValues {
  int score;
  float colorPercent;
  int gauge;
};

void FlashTopBand() {
  KitFillBox(0, 0, kScreenWidth, 100, KitRgb(255, 100, 100), 1);
}

void MarkShipLost(ShootGame& game, const CharaRecord& ship) {
  if (ship.life <= 0) game.GameOverFlag = flag::kOn;
}

void ShipTouchedBody(ShootGame& game, CharaRecord& ship, const EntryValues& entry) {
  if (game.ControlEnabled != flag::kOn) return;
  FlashTopBand();
  ship.life -= 1;
  SpawnEffect(effect::kShipBurst, game.EffectList, ship.x, ship.y, 0);
  PlaceShipAtStart(game);
  ClearScreen(game);
  MarkShipLost(game, ship);
  // Unlike a bullet, an enemy's body pays 500 points for the life in normal
  // play, so that a run of two lives can still end well; endless lives pay
  // the bullet's price.
  if (game.PlayMode == play_mode::kNormal) SetScore(entry.score + 500);
  if (game.PlayMode == play_mode::kEndless) SetScore(entry.score - 100);
  PlaySe(sound_slot::kShipDown);
}

void ShipTouchedBullet(ShootGame& game, CharaRecord& ship, CharaRecord& bullet,
                       const EntryValues& entry) {
  if (game.ControlEnabled != flag::kOn) return;
  FlashTopBand();
  bullet.life -= 1;
  ship.life -= 1;
  SpawnEffect(effect::kShipBurst, game.EffectList, ship.x, ship.y, 0);
  PlaceShipAtStart(game);
  SetScore(entry.score - 100);
  MarkShipLost(game, ship);
  PlaySe(sound_slot::kShipDown);
  ClearScreen(game);
}

// The part both shot hits share: damage, one point, sparks.
void ShotStrikes(ShootGame& game, CharaRecord& target, CharaRecord& shot,
                 const EntryValues& entry) {
  target.life -= 1;
  shot.life -= 1;
  SetScore(entry.score + 1);
  if (game.PlayerGroup.bombCooldown < kStreakBombCooldown) game.HitStreak += 1;
  PlaySe(sound_slot::kEnemyDamaged);
  SpawnEffect(effect::kSparks, game.EffectList, target.x, target.y, 0);
}

void ShotHitsEnemy(ShootGame& game, CharaRecord& enemy, CharaRecord& shot,
                   const EntryValues& entry) {
  ShotStrikes(game, enemy, shot, entry);
  if (enemy.life <= 0 && enemy.killed != 1) {
    enemy.killed = 1;
    SetScore(entry.score + 10);  // the destroying hit is worth 10 in all
    SpawnEffect(effect::kBurst, game.EffectList, enemy.x, enemy.y, 10);
    PlaySe(sound_slot::kEnemyDown);
    SetColorPercent(entry.colorPercent + 1.0f);
  }
}

// A boss's hit points run out at the end of each of its phases; only the end
// of the third is guarded against scoring twice.
void ShotHitsBoss(ShootGame& game, CharaRecord& boss, CharaRecord& shot, const EntryValues& entry) {
  ShotStrikes(game, boss, shot, entry);
  if (boss.life > 0) return;
  SetScore(entry.score + 100);
  SpawnEffect(effect::kBurst, game.EffectList, boss.x, boss.y, 1);
  game.EnemyGroup.EnemyBulletList.Clear();
  if (boss.bossPhase == 3 && boss.killed != 1) {
    boss.killed = 1;
    SpawnEffect(effect::kBossBurst, game.EffectList, boss.x, boss.y, 1);
    game.BossDownFlag = flag::kOn;
    SetColorPercent(entry.colorPercent + 10.0f);
  }
  PlaySe(sound_slot::kEnemyDown);
}

}  // namespace

bool CirclesOverlap(const CharaRecord& target, const CharaRecord& hitter) {
  const int r = target.hitH / 2 + hitter.hitH / 2;
  const float dx = target.x - hitter.x;
  const float dy = target.y - hitter.y;
  return static_cast<float>(r * r) > dx * dx + dy * dy;
}

void ResolveHit(CharaRecord& target, ShootGame& game, CharaRecord& hitter, int pairType) {
  const EntryValues entry{Score, ColorPercent, CpGauge};
  if (CirclesOverlap(target, hitter)) {
    switch (pairType) {
      case pair_type::kBossByShot:
        ShotHitsBoss(game, target, hitter, entry);
        break;
      case pair_type::kEnemyByShot:
        ShotHitsEnemy(game, target, hitter, entry);
        break;
      case pair_type::kShipByBullet:
        ShipTouchedBullet(game, target, hitter, entry);
        break;
      case pair_type::kShipByBody:
        ShipTouchedBody(game, target, entry);
        break;
      default:
        break;
    }
  }
  if (game.HitStreak >= kHitsPerGaugePoint) {
    CpGauge = std::clamp(entry.gauge + 1, 0, 100);
    game.HitStreak -= kHitsPerGaugePoint;
  }
}

void ClearScreen(ShootGame& game) {
  game.ClearAllFlag = flag::kOn;
  for (const CharaRecord& enemy : game.EnemyGroup.EnemyList) {
    if (enemy.life > 0) SpawnEffect(effect::kBurst, game.EffectList, enemy.x, enemy.y, 100);
  }
  if (game.PlayMode == play_mode::kNormal) CpGauge = 100;
  if (game.PlayMode == play_mode::kEndless) CpGauge = 25;
}

void CollideAll(ShootGame& game) {
  game.ClearAllFlag = flag::kOff;
  CharaList& shots = game.PlayerGroup.ShotList;
  EnemyGroupData& enemies = game.EnemyGroup;
  if (game.PlayerGroup.ShipList.Empty()) return;
  CharaRecord& ship = game.PlayerGroup.ShipList.First();
  game.LivesShown = ship.life;

  // A target's life is tested once, before its shots: a target that runs out
  // of hit points keeps taking the remaining overlapping shots of this pass.
  const auto shotsAgainst = [&](CharaList& targets, int pairType) {
    for (CharaRecord& target : targets) {
      if (target.life <= 0 || target.collide == 0) continue;
      for (CharaRecord& shot : shots) {
        if (shot.collide != 0) ResolveHit(target, game, shot, pairType);
      }
    }
  };
  shotsAgainst(enemies.BossList, pair_type::kBossByShot);
  shotsAgainst(enemies.EnemyList, pair_type::kEnemyByShot);

  if (ship.life <= 0 || ship.collide == 0) return;
  for (CharaRecord& boss : enemies.BossList) ResolveHit(ship, game, boss, pair_type::kShipByBody);
  for (CharaRecord& enemy : enemies.EnemyList) {
    ResolveHit(ship, game, enemy, pair_type::kShipByBody);
  }
  for (CharaRecord& bullet : enemies.EnemyBulletList) {
    ResolveHit(ship, game, bullet, pair_type::kShipByBullet);
  }
}
