// The game object: every list, picture table and piece of scene state.
#pragma once

#include <array>
#include <functional>

#include "app/game_frame.h"
#include "app/settings.h"
#include "assets/catalog.h"
#include "play/flag.h"
#include "play/groups.h"
#include "stage/warning_state.h"

// ShootGame::PlayMode, chosen on the title.
namespace play_mode {
enum : int { kNormal = 0, kEndless = 1, kCount = 2 };
}  // namespace play_mode

// ShootGame::TitlePhase: it counts the logo's bounces up to kLogoBounced, and
// is kMenuReady once the menu may be decided.
namespace title_phase {
enum : int { kFalling = 0, kLogoBounced = 10, kMenuReady = 20 };
}  // namespace title_phase

// ShootGame::EndingRoute: which second page the ending shows. The page is
// StoryPage EndingRoute + 1, so the route of a run at exactly 100 % is 0.
namespace ending_route {
enum : int { kFullColor = 0, kPartColor = 1 };
}  // namespace ending_route

class ShootGame final : public GameFrame {
 public:
  ShootGame() = default;
  ShootGame(const ShootGame&) = delete;
  ShootGame& operator=(const ShootGame&) = delete;
  ~ShootGame() = default;

  void ResetTitle() override;
  void OpeningFrame() override;
  void TitleFrame() override;
  void PlayFrame() override;
  void EndingFrame() override;
  void LoadCommonAssets() override;
  void LoadCharacterAssets() override;
  void LoadOpeningAssets() override;
  void LoadHudAssets() override;
  void LoadEndingAssets() override;
  void ResetPlay() override;
  void LoadShotAssets();
  void LoadShipAssets();
  void LoadEnemyAssets();

  // Start-up, main loop and shut-down. Returns -1 when the kit cannot start,
  // 1 when a file failed to load, 0 after a normal end.
  int Run();
  // Switches scenes and carries the best values between runs.
  void ChangeScene(int number);

  // How this run looks and sounds (app/settings.h), set before Run.
  GameSettings Settings;

  // Start-up, scene switch and shut-down (app/run.cpp, app/change_scene.cpp).
  int Scene = 0;
  int QuitRequested = 0;
  float BestColorPercent = 0.0f;
  int BestScore = 0;

  // Picture tables filled at start-up (assets/loaders.cpp), indexed by the
  // catalog's names.
  std::array<int, font_image::kCount> FontImages{};      // HUD, results, title
  std::array<int, title_image::kCount> TitleImages{};    // scenes/title.cpp
  std::array<int, story_image::kCount> OpeningImages{};  // scenes/stories.cpp
  std::array<int, story_image::kCount> EndingImages{};   // scenes/stories.cpp
  std::array<int, hud_image::kCount> HudImages{};        // play/hud.cpp

  // Title (scenes/title.cpp). PlayMode is read by play too.
  int TitlePhase = 0;
  int MenuChoice = 0;
  int MenuGrow = 0;
  int MenuOffset = 0;
  int LogoOffset = 0;
  int LogoVelocity = 0;
  int PortraitSize = 0;
  int ModeCooldown = 0;
  int PlayMode = 0;

  // Opening and ending stories (scenes/stories.cpp); EndingRoute is set when
  // play ends (stage/stage_script.cpp).
  int StoryPage = 0;
  int SlideOffset = 0;
  int FadeStep = 0;
  int EndingRoute = 0;

  // Play: the lists and the per-frame state of ship, enemies and collisions
  // (play/play_scene.cpp, play/ship.cpp, play/collisions.cpp, play/hud.cpp).
  // The flags hold flag::kOff or flag::kOn.
  PlayerGroupData PlayerGroup;
  EnemyGroupData EnemyGroup;
  CharaList EffectList;
  int ControlEnabled = flag::kOff;  // kOn while the ship obeys the player
  int ClearAllFlag = flag::kOff;
  int HitStreak = 0;
  int LivesShown = 0;
  int ScrollX = 0;
  int GameOverFlag = flag::kOff;
  int BossDownFlag = flag::kOff;

  // The stage timeline (stage/stage_script.cpp, stage/spawn.cpp): its phase,
  // step, the brightness (also the stories' fade), the clear and game-over
  // pictures' position and speed, and the boss warning.
  int StagePhase = 0;
  int PhaseStep = 0;
  int FadeLevel = 0;
  float PicX = 0.0f;
  float PicY = 0.0f;
  float PicVX = 0.0f;
  float PicVY = 0.0f;
  BossWarning Warning;

  // Called after every main-loop pass's present (the headless trace).
  std::function<void()> AfterFramePresented;
};
