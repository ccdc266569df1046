/*
 * Runs the game on SDL's dummy drivers with an off-screen canvas, taking frames as fast as they
 * come. Init opens the canvas and begins the first frame; from then on Present finishes one frame
 * and begins the next. A quit event or the frame limit sets a flag that PumpEvents reports to the
 * caller.
 */
#include "platform/headless/headless_kit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

namespace {

class HeadlessKit final : public SdlKit {
 public:
  explicit HeadlessKit(SdlKitConfig config) : SdlKit(std::move(config), false) {}
  ~HeadlessKit() override { End(); }

  int Init(int width, int height) override;
  void End() override;
  bool PumpEvents() override;
  void Present() override;

  // Sounds are opened and checked as in the window, and never played.
  int LoadSound(const std::string& hostPath, int /*buffers*/) override {
    return sound_.Load(hostPath, false);
  }
  void PlaySound(int /*sound*/, int /*mode*/) override {}
  void ShowMessage(const char* caption, const char* text) override {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }

 private:
  // No player's keys reach the headless runner.
  static std::uint32_t NoKeys() { return 0; }
};

int HeadlessKit::Init(int width, int height) {
  width_ = width;
  height_ = height;
  // SDL reads these when its subsystems start, so they must be set before StartSdl; the 1 replaces
  // a value already in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!StartSdl(SDL_INIT_EVENTS)) return -1;
  IMG_Init(IMG_INIT_PNG);
  if (!canvas_.OpenOffscreen(width, height)) {
    std::fprintf(stderr, "chroma-canon: cannot start the renderer: %s\n", SDL_GetError());
    return -1;
  }
  sound_.Open(true, config_.sound);
  BeginFrame(NoKeys);
  RestartFrameClock();
  return 0;
}

void HeadlessKit::End() {
  if (!started_) return;
  // Cleared first, so that the destructor's call after an explicit End returns at once and nothing
  // is closed twice.
  started_ = false;
  if (config_.stats) PrintStats();
  sound_.Close();
  canvas_.Close();
  StopSdl();
}

bool HeadlessKit::PumpEvents() {
  if (started_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) closeRequested_ = true;
    }
  }
  return CloseRequested();
}

void HeadlessKit::Present() {
  CountPresent();
  CountFrameTime();
  PumpEvents();
  if (run_.LimitReached()) closeRequested_ = true;
  BeginFrame(NoKeys);
}

}  // namespace

std::unique_ptr<KitBackend> MakeHeadlessKit(SdlKitConfig config) {
  return std::make_unique<HeadlessKit>(std::move(config));
}
