// What stands behind the Kit operations. The forwarding layer (kit.cpp) keeps
// the parts that must be identical everywhere (random numbers, brightness,
// the present count and sound log) and hands the rest to a backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KitColor {
  std::uint8_t r = 0, g = 0, b = 0;
};

class KitBackend {
 public:
  virtual ~KitBackend() = default;

  virtual int Init(int width, int height) = 0;
  virtual void End() = 0;
  // Handles window and device events; true once a close was requested.
  virtual bool PumpEvents() = 0;
  virtual void Clear() = 0;
  // Shows the frame and waits for its 60 Hz slot (the headless runner does not wait).
  virtual void Present() = 0;
  // Logical keys held in the current frame (bit i = LogicalKey i).
  virtual std::uint32_t HeldKeys() = 0;

  virtual int LoadImage(const std::string& hostPath) = 0;
  virtual void FreeImage(int image) = 0;
  virtual void DrawImage(int x, int y, int image, bool trans) = 0;
  virtual void DrawStretched(int x1, int y1, int x2, int y2, int image, bool trans) = 0;
  virtual void DrawRotated(int x, int y, double cx, double cy, double scale, double angle,
                           int image, bool trans, bool mirror) = 0;
  virtual void FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) = 0;
  virtual void DrawCircle(int x, int y, int radius, KitColor colour, bool fill) = 0;
  virtual void SetBright(int r, int g, int b) = 0;

  virtual int LoadSound(const std::string& hostPath, int buffers) = 0;
  virtual void PlaySound(int sound, int mode) = 0;
  virtual void StopSound(int sound) = 0;

  // The system's modal message box; a headless backend prints it instead.
  virtual void ShowMessage(const char* caption, const char* text) = 0;
};

// Installs the backend behind the Kit operations (not owned). Resets the
// shared kit state: brightness, present count, sound log, random seed.
void KitUseBackend(KitBackend* backend, std::uint32_t seed);
KitBackend* KitCurrentBackend();

// Ends the run as a closed window does: no frame is presented after this.
void KitRequestClose();

// The pause screen's switch of reduced flashing (GameSettings::reduceFlashing):
// the game hands its setting over when it starts and takes it back after every
// present, so that the player's change on the pause screen holds for the rest
// of the run. KitUseBackend turns it off.
void KitSetReduceFlashing(bool on);
bool KitReduceFlashing();

// Where media paths are looked up: the folder that holds "media".
void KitSetMediaRoot(const std::string& root);
const std::string& KitMediaRoot();

// Shared kit state read by the trace and by tests.
struct KitStats {
  std::uint64_t presents = 0;
  int brightR = 255, brightG = 255, brightB = 255;
  std::vector<int> soundsStarted;  // handles started since the last TakeSoundsStarted
};
// The sound log is kept only for a reader such as the trace, so that long
// runs without one do not grow it.
void KitLogSounds(bool on);
const KitStats& KitGetStats();
std::vector<int> KitTakeSoundsStarted();
