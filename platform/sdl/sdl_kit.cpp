/*
 * Passes the game's calls on to the canvas and the sounds, and keeps the run's course and frame
 * times beside them. Drawing calls reach the canvas only while Drawing() holds, whereas loading,
 * freeing and brightness always go through, so that a frame drawn later finds its pictures and
 * brightness in place. CountPresent() reads the canvas back for a screenshot or the frame watcher.
 */
#include "platform/sdl/sdl_kit.h"

#include <SDL2/SDL_image.h>

#include "platform/clocks.h"
#include "platform/message_text.h"
#include "platform/picture_file.h"
#include "platform/sdl/png_output.h"
#include "platform/stop_signals.h"

// run_ is declared before config_, so it takes the plan out of `config` before the rest is moved.
// config_.run is then moved from: ask run_ instead.
SdlKit::SdlKit(SdlKitConfig config, bool drawsEveryFrame)
    : run_(std::move(config.run)), config_(std::move(config)), drawsEveryFrame_(drawsEveryFrame) {}

bool SdlKit::StartSdl(Uint32 systems) {
  // The game's own handlers end the run on SIGINT and SIGTERM (stop_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(systems) != 0) {
    std::fprintf(stderr, "chroma-canon: cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  started_ = true;
  return true;
}

void SdlKit::StopSdl() {
  SDL_FreeSurface(watched_);  // accepts null
  watched_ = nullptr;
  IMG_Quit();
  SDL_Quit();
}

void SdlKit::CountPresent() {
  const bool watched = Watching();
  if (const std::string* shot = run_.CountPresent()) SaveScreenshot(*shot);
  if (!watched) return;
  // One surface serves every watched present until StopSdl() frees it. If it cannot be made, the
  // watcher gets null and the next watched present tries again.
  if (!watched_) {
    watched_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
  }
  const bool read = watched_ && canvas_.ReadScreen(watched_);
  config_.watchFrames(read ? watched_ : nullptr, run_.Presents());
}

// Needed before the first CountFrameTime() too: both marks start at 0, so that frame would be
// measured from the clock's own zero.
void SdlKit::RestartFrameClock() {
  lastFrameNs_ = NowNs();
  lastFrameCpuNs_ = ProcessCpuNs();
}

void SdlKit::CountFrameTime() {
  if (!config_.stats) return;
  const std::int64_t now = NowNs();
  const std::int64_t cpu = ProcessCpuNs();
  frameStats_.Add(now - lastFrameNs_, cpu - lastFrameCpuNs_);
  lastFrameNs_ = now;
  lastFrameCpuNs_ = cpu;
}

void SdlKit::PrintStats() {
  std::fprintf(config_.statsOut, "chroma-canon: %s\n",
               FrameStats::Describe(frameStats_.Summarise()).c_str());
}

bool SdlKit::CloseRequested() {
  if (StopSignalCaught() != 0) closeRequested_ = true;
  return closeRequested_;
}

void SdlKit::SaveScreenshot(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
  const bool ok = shot && canvas_.ReadScreen(shot);
  // When the read succeeded, SavePngChecked() fills `error` instead; it is not called without a
  // picture.
  std::string error = ok ? "" : SDL_GetError();
  if (!ok || !SavePngChecked(shot, path, error)) {
    std::fprintf(stderr, "chroma-canon: cannot write the screenshot %s: %s\n",
                 EscapeControlBytes(path).c_str(), error.c_str());
    if (config_.screenshotLost) *config_.screenshotLost = true;
  }
  SDL_FreeSurface(shot);  // accepts null
}

void SdlKit::Clear() {
  // The run hears of the clear even when nothing is drawn.
  run_.NoteClear();
  if (!Drawing()) return;
  canvas_.Clear();
}

int SdlKit::LoadImage(const std::string& hostPath) {
  std::string png;
  if (!ReadPictureFile(hostPath, png)) return -1;
  const int image = canvas_.LoadImage(png);
  if (image < 0) {
    std::fprintf(stderr, "chroma-canon: %s: cannot decode the picture: %s\n",
                 EscapeControlBytes(hostPath).c_str(), SDL_GetError());
  }
  return image;
}

void SdlKit::FreeImage(int image) {
  canvas_.FreeImage(image);
}

void SdlKit::DrawImage(int x, int y, int image, bool /*trans*/) {
  if (Drawing()) canvas_.DrawImage(x, y, image);
}

void SdlKit::DrawStretched(int x1, int y1, int x2, int y2, int image, bool /*trans*/) {
  if (Drawing()) canvas_.DrawStretched(x1, y1, x2, y2, image);
}

void SdlKit::DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                         bool /*trans*/, bool mirror) {
  if (Drawing()) canvas_.DrawRotated(x, y, cx, cy, scale, angle, image, mirror);
}

void SdlKit::FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) {
  if (Drawing()) canvas_.FillBox(x1, y1, x2, y2, colour, fill);
}

void SdlKit::DrawCircle(int x, int y, int radius, KitColor colour, bool fill) {
  if (Drawing()) canvas_.DrawCircle(x, y, radius, colour, fill);
}

// Not held back by Drawing(), since the brightness outlasts the frame. Levels belong in 0 to 255:
// the casts keep the low eight bits, so 256 would become 0.
void SdlKit::SetBright(int r, int g, int b) {
  canvas_.SetBright(
      {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
}

void SdlKit::StopSound(int sound) {
  sound_.Stop(sound);
}
