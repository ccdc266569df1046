// The operations of a scene-based game. ShootGame implements them and runs
// start-up, the per-frame loop and the scene switch.
#pragma once

#include <string>

// Thrown by a loader when a file cannot be loaded; carries the failing path.
struct LoadFailure {
  std::string path;
};

// Scene numbers.
namespace scene {
constexpr int kNone = 0;
constexpr int kOpening = 1;
constexpr int kTitle = 2;
constexpr int kPlay = 3;
constexpr int kEnding = 6;
constexpr int kQuit = 7;
}  // namespace scene

class GameFrame {
 public:
  virtual void ResetTitle() = 0;
  virtual void OpeningFrame() = 0;
  virtual void TitleFrame() = 0;
  virtual void PlayFrame() = 0;
  virtual void EndingFrame() = 0;
  virtual void LoadCommonAssets() = 0;
  virtual void LoadCharacterAssets() = 0;
  virtual void LoadOpeningAssets() = 0;
  virtual void LoadHudAssets() = 0;
  virtual void LoadEndingAssets() = 0;
  virtual void ResetPlay() = 0;

 protected:
  GameFrame() = default;
  ~GameFrame() = default;  // destroyed by its own type, never through GameFrame
};
