// The play scene's per-frame driver and the start of a new run.
#include "app/globals.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "enemy/enemy_update.h"
#include "platform/kit.h"
#include "play/collisions.h"
#include "play/effects.h"
#include "play/hud.h"
#include "play/play_values.h"
#include "play/ship.h"
#include "stage/bullet_motion.h"
#include "stage/enemy_drawing.h"
#include "stage/spawn.h"
#include "stage/stage_phases.h"
#include "stage/stage_script.h"

namespace {

void StartGameOverRun(ShootGame& game) {
  game.ControlEnabled = flag::kOff;
  game.PlayerGroup.ShotList.Clear();
  game.PicX = 1030.0f;
  game.PicY = 200.0f;
  game.PicVX = -5.0f;
  game.PicVY = 0.0f;
  StageFrame = 0;
  game.StagePhase = stage_phase::kGameOverRun;
  game.FadeLevel = 255;
  game.PhaseStep = picture_step::kWaiting;
  // A large drifter comes in from the right while the game-over picture runs.
  SpawnEnemy(game.EnemyGroup, EnemyKind::kDrifter, 998.0f, 264.0f);
  SwitchBgm(sound_slot::kGameOverMusic);
}

}  // namespace

void ShootGame::PlayFrame() {
  KitFillBox(0, 0, 1030, 800, KitRgb(20, 20, 20), 1);
  DrawBackground(*this);
  ScrollBackground(*this);
  SlideIn(*this);
  UpdateShip(PlayerGroup, ControlEnabled);
  const CharaRecord& ship = PlayerGroup.ShipList.First();
  const float shipX = ship.x;
  const float shipY = ship.y;
  EnemyUpdate(EnemyGroup, shipX, shipY);
  MoveEnemyBullets(EnemyGroup, shipX, shipY);
  DrawEnemyBullets(EnemyGroup);  // enemies are drawn over their bullets
  DrawEnemies(EnemyGroup);
  UpdateEffects(EffectList);
  DrawEffects(EffectList);
  RunStageScript(*this);
  CollideAll(*this);
  DrawHud(*this);

  if (PlayerGroup.bombStarted == flag::kOn) EnemyGroup.EnemyBulletList.Clear();
  if (ClearAllFlag == flag::kOn) {
    EnemyGroup.EnemyBulletList.Clear();
    EnemyGroup.EnemyList.Clear();
  }
  // The last life was lost earlier; this is the frame its slide-in ended.
  if (GameOverFlag != flag::kOff && ControlEnabled == flag::kOn) StartGameOverRun(*this);
}

void ShootGame::ResetPlay() {
  ResetShip(PlayerGroup, PlayMode);
  EnemyGroup.BossList.Clear();
  EnemyGroup.EnemyList.Clear();
  EnemyGroup.EnemyBulletList.Clear();
  EffectList.Clear();
  ScrollX = 0;
  StageFrame = 0;
  StagePhase = stage_phase::kStageOne;
  BossDownFlag = flag::kOff;
  CpGauge = 0;
  HitStreak = 0;
  FadeLevel = 255;
  GameOverFlag = flag::kOff;
  // Needs the ship that ResetShip appended above. It also takes control away, so a run opens with
  // the slide-in.
  PlaceShipAtStart(*this);
}
