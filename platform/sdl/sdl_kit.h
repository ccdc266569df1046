// What the window and the headless runner share over SDL: the canvas the game
// draws on, the sounds, the run's course (replay, recording, screenshots,
// frame limit), screenshots written as PNG files and the frame times of
// --stats. The window (platform/window) and the headless runner
// (platform/headless) each start SDL and present frames their own way.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/settings.h"
#include "platform/frame_stats.h"
#include "platform/key_bindings.h"
#include "platform/kit_backend.h"
#include "platform/run/frame_run.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_sound.h"

struct SdlKitConfig {
  RunPlan run;                     // replay, recording, screenshots, frame limit
  bool* screenshotLost = nullptr;  // set when a screenshot was not written
  bool fullscreen = false;         // the window only
  double scale = 0;    // window size as a multiple of the screen; 0: the largest that fits
  GameSettings sound;  // volumes and mute
  KeyBindings keys;    // the window's keyboard
  bool stats = false;  // print frame times at exit
  std::FILE* statsOut = stdout;  // where they are printed
};

class SdlKit : public KitBackend {
 public:
  void Clear() override;
  std::uint32_t HeldKeys() override { return frameKeys_; }

  int LoadImage(const std::string& hostPath) override;
  void FreeImage(int image) override;
  void DrawImage(int x, int y, int image, bool trans) override;
  void DrawStretched(int x1, int y1, int x2, int y2, int image, bool trans) override;
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                   bool trans, bool mirror) override;
  void FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) override;
  void DrawCircle(int x, int y, int radius, KitColor colour, bool fill) override;
  void SetBright(int r, int g, int b) override;
  void StopSound(int sound) override;

 protected:
  // drawsEveryFrame: false for a backend that shows no picture; it draws
  // only what a screenshot needs.
  SdlKit(SdlKitConfig config, bool drawsEveryFrame);

  // Starts SDL with these systems, leaving the stop signals to the game's
  // own handlers (stop_signals.h); false, said on standard error, when it
  // cannot start.
  bool StartSdl(Uint32 systems);
  // Closes SDL_image and SDL, once the canvas and the window are closed.
  void StopSdl();

  // Fixes the keys of the frame that begins now (run_.BeginFrame).
  template <typename LiveKeys>
  void BeginFrame(LiveKeys&& liveKeys) {
    frameKeys_ = run_.BeginFrame(liveKeys);
  }
  // Counts a present and writes its screenshot, when it is one.
  void CountPresent();
  // --stats: the frame just shown, and a new start after a pause (which is
  // no frame of the game).
  void CountFrameTime();
  void RestartFrameClock();
  void PrintStats();
  // True once a close was asked for, the run reached its frame limit or a
  // stop signal arrived.
  bool CloseRequested();

  bool Drawing() const { return drawsEveryFrame_ || run_.PictureWanted(); }

  FrameRun run_;
  SdlKitConfig config_;  // its run plan is run_'s
  bool started_ = false;
  int width_ = 1024;
  int height_ = 768;
  SdlCanvas canvas_;
  SdlSound sound_;
  bool closeRequested_ = false;

 private:
  void SaveScreenshot(const std::string& path);

  bool drawsEveryFrame_;
  std::uint32_t frameKeys_ = 0;
  FrameStats frameStats_;
  std::int64_t lastFrameNs_ = 0;
  std::int64_t lastFrameCpuNs_ = 0;
};
