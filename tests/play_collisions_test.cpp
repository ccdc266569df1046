// The collision pass: overlap, scoring of each hit type, lives and clears.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "play/collisions.h"
#include "play_test_game.h"

namespace {

// A fresh player shot: size 24, so it adds 12 to the overlap distance, with one life that its
// first hit uses up.
CharaRecord Shot(float x, float y) {
  return Target(x, y, 24, 1);
}

}  // namespace

// CirclesOverlap halves each size as an integer, adds the halves and needs the centre distance to
// be strictly less than that sum. Sizes 20 and 16 give 10 + 8 = 18, so 17.9 apart overlaps and 18
// does not.
TEST(PlayCollisions, CirclesMustOverlapStrictlyWithHalvesRoundedDown) {
  struct Case {
    // Whole pixel sizes, not radii; odd ones matter here because the halving drops the remainder.
    int targetH, hitterH;
    float dx, dy;
    bool overlap;
  };
  const Case cases[] = {
      {20, 16, 17.9f, 0, true},  // ship against a 16-pixel bullet: under 18 apart
      {20, 16, 18, 0, false},    // touching is not overlapping
      {20, 16, 0, -17.9f, true}, {25, 24, 23.9f, 0, true},  // 25 halves to 12
      {25, 24, 24, 0, false},    {25, 25, 24, 0, false},    // 12 + 12, not 25
      {20, 20, 12, 16, false},                              // 3-4-5: exactly 20 apart
      {20, 20, 12, 15.9f, true},
  };
  for (const Case& c : cases) {
    const CharaRecord target = Target(100, 100, c.targetH, 1);
    const CharaRecord hitter = Target(100 + c.dx, 100 + c.dy, c.hitterH, 1);
    EXPECT_EQ(CirclesOverlap(target, hitter), c.overlap)
        << c.targetH << "/" << c.hitterH << " at " << c.dx << "," << c.dy;
  }
}

// Runs ResolveHit once per table row, on a new game each time, and checks every book it may touch:
// score, colour, gauge, lives, flags, bullets and sounds. A change to one hit type should
// therefore fail only the rows that name it.
TEST(PlayCollisions, EachHitTypeKeepsItsOwnScoreColorAndGaugeBooks) {
  // Every case starts from a score of 1000, 50 % colour, a gauge of 40 and a
  // ship of 2 lives; a field a case leaves out keeps its value below.
  struct Case {
    const char* name;
    int pairType;
    // Each hit takes one life, so the default of 1 makes the target reach 0 on this hit, while 3
    // leaves it damaged but alive.
    int targetLife = 1;
    // Phase 3 is the boss's last: running out of life there raises BossDownFlag and adds 10 to the
    // colour, while in phase 1 it only ends the phase.
    int bossPhase = 0;
    int playMode = play_mode::kNormal;
    int scoreAfter = 1000;
    float colorAfter = 50;
    int gaugeAfter = 40;
    // Compared as a whole vector, so the order and number of sounds count: a kill plays the damage
    // sound first and the down sound after it.
    std::vector<int> sounds;
    int shipLifeAfter = 2;
  };
  // The play mode changes what a ship hit costs. In normal play a body hit pays 500 (1000 to 1500)
  // and the gauge goes from 40 to 100; in endless play the same hit costs 100 and the gauge drops
  // to 25. A bullet costs 100 in both modes.
  const Case cases[] = {
      {.name = "enemy damaged",
       .pairType = pair_type::kEnemyByShot,
       .targetLife = 3,
       .scoreAfter = 1001,
       .sounds = {sound_slot::kEnemyDamaged}},
      {.name = "enemy destroyed",
       .pairType = pair_type::kEnemyByShot,
       .scoreAfter = 1010,
       .colorAfter = 51,
       .sounds = {sound_slot::kEnemyDamaged, sound_slot::kEnemyDown}},
      {.name = "boss damaged",
       .pairType = pair_type::kBossByShot,
       .targetLife = 3,
       .bossPhase = 1,
       .scoreAfter = 1001,
       .sounds = {sound_slot::kEnemyDamaged}},
      {.name = "boss phase ends",
       .pairType = pair_type::kBossByShot,
       .bossPhase = 1,
       .scoreAfter = 1100,
       .sounds = {sound_slot::kEnemyDamaged, sound_slot::kEnemyDown}},
      {.name = "boss destroyed",
       .pairType = pair_type::kBossByShot,
       .bossPhase = 3,
       .scoreAfter = 1100,
       .colorAfter = 60,
       .sounds = {sound_slot::kEnemyDamaged, sound_slot::kEnemyDown}},
      {.name = "bullet hits ship",
       .pairType = pair_type::kShipByBullet,
       .scoreAfter = 900,
       .gaugeAfter = 100,
       .sounds = {sound_slot::kShipDown},
       .shipLifeAfter = 1},
      {.name = "bullet hits endless ship",
       .pairType = pair_type::kShipByBullet,
       .playMode = play_mode::kEndless,
       .scoreAfter = 900,
       .gaugeAfter = 25,
       .sounds = {sound_slot::kShipDown},
       .shipLifeAfter = 1},
      {.name = "body hits ship",
       .pairType = pair_type::kShipByBody,
       .scoreAfter = 1500,
       .gaugeAfter = 100,
       .sounds = {sound_slot::kShipDown},
       .shipLifeAfter = 1},
      {.name = "body hits endless ship",
       .pairType = pair_type::kShipByBody,
       .playMode = play_mode::kEndless,
       .scoreAfter = 900,
       .gaugeAfter = 25,
       .sounds = {sound_slot::kShipDown},
       .shipLifeAfter = 1},
  };
  for (const Case& c : cases) {
    PlayTestGame t;
    t.TakeControlAt(300, 300);
    t.Ship().life = 2;
    t.game->PlayMode = c.playMode;
    // Score, ColorPercent and CpGauge are globals, not members of the game, so each case sets them
    // itself before the hit.
    Score = 1000;
    ColorPercent = 50;
    CpGauge = 40;
    // Relies on the order of the pair_type values: both ship pairs must compare at or above
    // kShipByBullet, and both shot pairs below it.
    const bool shipHit = c.pairType >= pair_type::kShipByBullet;
    CharaRecord other = Target(305, 300, 24, c.targetLife);
    other.bossPhase = c.bossPhase;
    // A bystander bullet far from the hit; whether it is still listed afterwards shows if the hit
    // emptied the bullet list.
    t.game->EnemyGroup.EnemyBulletList.AppendRecord(Target(700, 700, 8, 1));
    t.kit.ClearCalls();
    if (shipHit) {
      // The first argument is the one being hit and the third is the hitter, so the ship goes
      // first here, while in the other branch the enemy or boss does.
      ResolveHit(t.Ship(), *t.game, other, c.pairType);
    } else {
      CharaRecord shot = Shot(300, 300);
      ResolveHit(other, *t.game, shot, c.pairType);
      EXPECT_EQ(shot.life, 0) << c.name;
      EXPECT_EQ(other.life, c.targetLife - 1) << c.name;
    }
    EXPECT_EQ(Score, c.scoreAfter) << c.name;
    EXPECT_EQ(ColorPercent, c.colorAfter) << c.name;
    EXPECT_EQ(CpGauge, c.gaugeAfter) << c.name;
    EXPECT_EQ(t.Ship().life, c.shipLifeAfter) << c.name;
    EXPECT_EQ(t.game->ClearAllFlag, shipHit ? 1 : 0) << c.name;
    EXPECT_EQ(t.game->BossDownFlag, c.bossPhase == 3 ? 1 : 0) << c.name;
    // Bullets vanish at once when a boss runs out of life, in the last phase or an earlier one. A
    // ship hit only sets ClearAllFlag and leaves the list as it was.
    const bool phaseEnded = c.pairType == pair_type::kBossByShot && c.targetLife == 1;
    EXPECT_EQ(t.game->EnemyGroup.EnemyBulletList.Empty(), phaseEnded) << c.name;
    EXPECT_EQ(t.TakeSlotsPlayed(), c.sounds) << c.name;
    if (shipHit) {
      // A lost life puts the ship left of the screen and takes control away, and without control
      // no further hit counts.
      EXPECT_EQ(t.Ship().x, -20.0f) << c.name;
      EXPECT_EQ(t.game->ControlEnabled, 0) << c.name;
      EXPECT_EQ(other.life, c.pairType == pair_type::kShipByBullet ? 0 : 1)
          << c.name << ": a body is not damaged, a bullet is";
    }
  }
}

// Two separate reasons for no hit: first the shot is 100 away from an enemy it reaches only under
// 10 + 12 = 22, then the body lies exactly on the ship but ControlEnabled is 0.
TEST(PlayCollisions, NothingHappensWithoutOverlapOrWhileTheShipSlidesIn) {
  PlayTestGame t;
  t.TakeControlAt(300, 300);
  Score = 1000;
  CharaRecord shot = Shot(400, 300);
  CharaRecord enemy = Target(300, 300, 20, 1);
  ResolveHit(enemy, *t.game, shot, pair_type::kEnemyByShot);
  t.game->ControlEnabled = 0;
  CharaRecord body = Target(300, 300, 20, 1);
  ResolveHit(t.Ship(), *t.game, body, pair_type::kShipByBody);
  ResolveHit(t.Ship(), *t.game, body, pair_type::kShipByBullet);
  EXPECT_EQ(Score, 1000);
  EXPECT_EQ(enemy.life, 1);
  EXPECT_EQ(shot.life, 1);
  EXPECT_EQ(t.Ship().life, 2);
  EXPECT_EQ(body.life, 1);
  EXPECT_TRUE(t.game->EffectList.Empty());
}

// The first shot takes the life from 1 to 0 and scores 10; the second still hits, takes it to -1
// and scores 1 as plain damage. Colour and the down sound come once.
TEST(PlayCollisions, ADyingEnemyHitTwiceInOnePassScoresTenThenOne) {
  PlayTestGame t;
  t.TakeControlAt(100, 600);
  t.game->EnemyGroup.EnemyList.AppendRecord(Target(500, 300, 30, 1));
  t.game->PlayerGroup.ShotList.AppendRecord(Shot(495, 300));
  t.game->PlayerGroup.ShotList.AppendRecord(Shot(505, 300));
  CollideAll(*t.game);
  EXPECT_EQ(Score, 11);
  EXPECT_EQ(ColorPercent, 1.0f);
  EXPECT_EQ(t.game->EnemyGroup.EnemyList.First().life, -1);
  for (const CharaRecord& shot : t.game->PlayerGroup.ShotList) EXPECT_EQ(shot.life, 0);
  const auto slots = t.TakeSlotsPlayed();
  EXPECT_EQ(std::count(slots.begin(), slots.end(), sound_slot::kEnemyDown), 1);
}

// The shot is 10 from each enemy, within 15 + 12 = 27. Its life is already 0 after the first hit,
// yet it still damages the second enemy in the same pass.
TEST(PlayCollisions, OneNoteDamagesEveryEnemyItOverlaps) {
  PlayTestGame t;
  t.TakeControlAt(100, 600);
  t.game->EnemyGroup.EnemyList.AppendRecord(Target(500, 290, 30, 5));
  t.game->EnemyGroup.EnemyList.AppendRecord(Target(500, 310, 30, 5));
  t.game->PlayerGroup.ShotList.AppendRecord(Shot(500, 300));
  CollideAll(*t.game);
  for (const CharaRecord& enemy : t.game->EnemyGroup.EnemyList) EXPECT_EQ(enemy.life, 4);
  EXPECT_EQ(Score, 2);
}

// Unlike an ordinary enemy, a boss pushed below 0 in the same pass pays in full again: 100 + 100 =
// 200. Phase 2 is not the last, so neither the flag nor the colour moves.
TEST(PlayCollisions, EveryShotOnABossAtTheEndOfAPhaseScoresTheHundredAgain) {
  PlayTestGame t;
  t.TakeControlAt(100, 600);
  CharaRecord boss = Target(700, 300, 100, 1);
  boss.bossPhase = 2;
  t.game->EnemyGroup.BossList.AppendRecord(boss);
  t.game->PlayerGroup.ShotList.AppendRecord(Shot(690, 300));
  t.game->PlayerGroup.ShotList.AppendRecord(Shot(710, 300));
  CollideAll(*t.game);
  EXPECT_EQ(Score, 200);
  EXPECT_EQ(t.game->BossDownFlag, 0);
  EXPECT_EQ(ColorPercent, 0.0f);
}

TEST(PlayCollisions, SixCountedHitsRaiseTheGaugeByOneOnlyLongAfterABomb) {
  // The cooldown must be below -50: at -51 the sixth hit raises the gauge from 10 to 11, at
  // exactly -50 it stays at 10.
  for (const auto& [bombCooldown, gaugeAfter] : {std::pair{-51, 11}, std::pair{-50, 10}}) {
    PlayTestGame t;
    t.TakeControlAt(100, 600);
    t.game->PlayerGroup.bombCooldown = bombCooldown;
    CpGauge = 10;
    // Life 100 outlasts the six hits, so each one counts as damage and none as a kill.
    CharaRecord enemy = Target(500, 300, 30, 100);
    std::vector<int> streaks;
    for (int i = 0; i < 6; ++i) {
      CharaRecord shot = Shot(500, 300);
      ResolveHit(enemy, *t.game, shot, pair_type::kEnemyByShot);
      streaks.push_back(t.game->HitStreak);
    }
    EXPECT_EQ(CpGauge, gaugeAfter) << bombCooldown;
    if (bombCooldown < -50) {
      // The sixth hit resets the streak to 0 in the same call that raises the gauge, so 6 is never
      // seen from outside.
      EXPECT_EQ(streaks, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    }
  }
}

// One CollideAll pass must take the last life, end the game and burst the living enemies. Both a
// body and a bullet overlap the ship, and the score of 500 shows that only the body counted; the
// bullet would have taken 100 off.
TEST(PlayCollisions, ALostLifeClearsTheScreenAndTheLastOneEndsTheGame) {
  PlayTestGame t;
  t.TakeControlAt(300, 300);
  t.Ship().life = 1;
  t.game->EnemyGroup.EnemyList.AppendRecord(Target(305, 300, 30, 3));
  t.game->EnemyGroup.EnemyList.AppendRecord(Target(800, 500, 30, 3));
  t.game->EnemyGroup.EnemyList.AppendRecord(Target(800, 200, 30, 0));  // already dead: no burst
  t.game->EnemyGroup.EnemyBulletList.AppendRecord(Target(302, 300, 8, 1));
  CollideAll(*t.game);
  EXPECT_EQ(t.game->LivesShown, 1) << "lives shown from before the hit";
  EXPECT_EQ(t.Ship().life, 0);
  EXPECT_EQ(t.game->GameOverFlag, 1);
  EXPECT_EQ(t.game->ClearAllFlag, 1);
  EXPECT_EQ(Score, 500);
  EXPECT_EQ(t.game->EnemyGroup.EnemyBulletList.First().life, 1)
      << "one life per frame: the bullet finds the ship already gone";
  const auto bands = t.kit.Calls("FillBox");
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].args, (std::vector<double>{0, 0, 1024, 100, 255, 100, 100, 1}));
  // The ship's burst is white; the two living enemies burst in pale colours.
  std::size_t white = 0;
  for (const CharaRecord& p : t.game->EffectList) {
    if (p.red == 255 && p.green == 255 && p.blue == 255 && p.radius20 == 300) ++white;
  }
  EXPECT_GE(white, 52u);
  EXPECT_LE(white, 60u);
  // This enemy is far from the ship and was not hit, so particles at its exact position can only
  // come from the screen clear.
  EXPECT_TRUE(std::any_of(t.game->EffectList.begin(), t.game->EffectList.end(),
                          [](const CharaRecord& p) { return p.x == 800 && p.y == 500; }));
  EXPECT_FALSE(std::any_of(t.game->EffectList.begin(), t.game->EffectList.end(),
                           [](const CharaRecord& p) { return p.x == 800 && p.y == 200; }));
}
