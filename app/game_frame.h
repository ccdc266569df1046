// The operations of a scene-based game. ShootGame implements them and runs
// start-up, the per-frame loop and the scene switch.
#pragma once

#include <string>

// Thrown by a loader when a file cannot be loaded; carries the failing path.
struct LoadFailure {
  std::string path;
};

// Scene numbers, as the trace's `scene` key reports them. The numbering has
// always had no scenes 4 and 5; the numbers stay so that recorded traces and
// the tools that read them keep their meaning.
namespace scene {
enum : int { kNone = 0, kOpening = 1, kTitle = 2, kPlay = 3, kEnding = 6, kQuit = 7 };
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
