// The game object: every list, picture table and piece of scene state.
#pragma once

#include <array>
#include <functional>

#include "app/game_frame.h"
#include "assets/catalog.h"
#include "play/groups.h"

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

  float BestColorPercent = 0.0f;
  int BestScore = 0;
  int QuitRequested = 0;
  int Scene = 0;
  int StagePhase = 0;
  PlayerGroupData PlayerGroup;
  EnemyGroupData EnemyGroup;
  CharaList EffectList;
  std::array<int, font_image::kCount> FontImages{};
  std::array<int, title_image::kCount> TitleImages{};
  int MenuChoice = 0;
  int MenuGrow = 0;
  int MenuOffset = 0;
  int LogoOffset = 0;
  int LogoVelocity = 0;
  int TitlePhase = 0;
  int PortraitSize = 0;
  int PlayMode = 0;
  int ModeCooldown = 0;
  std::array<int, story_image::kCount> OpeningImages{};
  int FadeStep = 0;
  int SlideOffset = 0;
  int StoryPage = 0;
  int ClearAllFlag = 0;
  std::array<int, hud_image::kCount> HudImages{};
  int ScrollX = 0;
  int BossDownFlag = 0;
  int ControlEnabled = 0;
  int HitStreak = 0;
  int FadeLevel = 0;
  int PhaseStep = 0;
  float PicX = 0.0f;
  float PicY = 0.0f;
  float PicVX = 0.0f;
  float PicVY = 0.0f;
  int GameOverFlag = 0;
  int LivesShown = 0;
  std::array<int, story_image::kCount> EndingImages{};
  int EndingRoute = 0;

  // Called after every main-loop pass's present (the headless trace).
  std::function<void()> AfterFramePresented;
};
