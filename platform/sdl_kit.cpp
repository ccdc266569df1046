#include "platform/sdl_kit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/display_check.h"
#include "platform/frame_pacer.h"
#include "platform/key_map.h"
#include "platform/media_file.h"
#include "platform/pad_mapping.h"
#include "platform/pause_screen.h"
#include "platform/pause_state.h"
#include "platform/picture_file.h"
#include "platform/png_output.h"
#include "platform/pointer_autohide.h"
#include "platform/sdl_sound.h"
#include "platform/window_fit.h"

namespace {

struct Image {
  SDL_Texture* texture = nullptr;
  int w = 0;
  int h = 0;
};

std::int64_t NowNs() {
  static const double nsPerTick = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<std::int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) * nsPerTick);
}

class SdlKit final : public KitBackend {
 public:
  explicit SdlKit(SdlKitConfig config) : config_(std::move(config)) {}
  ~SdlKit() override { End(); }

  int Init(int width, int height) override;
  void End() override;
  bool PumpEvents() override;
  void Clear() override;
  void Present() override;
  std::uint32_t HeldKeys() override { return frameKeys_; }

  int LoadImage(const std::string& hostPath) override;
  void FreeImage(int image) override;
  void DrawImage(int x, int y, int image, bool trans) override;
  void DrawStretched(int x1, int y1, int x2, int y2, int image, bool trans) override;
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                   bool trans, bool mirror) override;
  void FillBox(int x1, int y1, int x2, int y2, KitColour colour, bool fill) override;
  void DrawCircle(int x, int y, int radius, KitColour colour, bool fill) override;
  void SetBright(int r, int g, int b) override {
    bright_ = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
               static_cast<std::uint8_t>(b)};
  }

  int LoadSound(const std::string& hostPath, int buffers) override;
  void PlaySound(int sound, int mode) override;
  void StopSound(int sound) override;
  void ShowMessage(const char* caption, const char* text) override;

 private:
  bool OpenWindow();
  void HandleEvent(const SDL_Event& event);
  void TogglePause();
  void QuitFromPause();
  void HoldWhilePaused();
  void UpdatePointer();
  void FitFrameInside(const SDL_Rect& usable);
  void ToggleFullscreen();
  void ChoosePacing();
  void WaitForFrameSlot();
  std::uint32_t LiveKeys() const;
  void LatchKeys();
  void SaveScreenshot(const std::string& path);
  // Headless runs rasterise only the frames a screenshot asks for. What is
  // drawn before the first clear (the loading picture) stays on screen for
  // several presents, so it is drawn whenever any screenshot is asked for.
  bool Drawing() const {
    return !config_.headless || shotFrame_ || (!clearedOnce_ && !config_.screenshots.empty());
  }
  const Image* ImageAt(int image) const;
  void PrepareTexture(const Image& image);
  void SetDrawColour(KitColour colour);

  SdlKitConfig config_;
  bool started_ = false;
  int width_ = 1024;
  int height_ = 768;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;   // window: the logical screen, kept between presents
  SDL_Surface* surface_ = nullptr;  // headless: the software renderer's screen
  std::vector<Image> images_;
  SdlSound sound_;
  PauseState pause_;
  PauseScreen pauseScreen_;
  PointerAutohide pointer_;
  bool pointerShown_ = true;
  KitColour bright_{255, 255, 255};

  std::uint64_t presents_ = 0;
  bool closeRequested_ = false;
  bool clearedOnce_ = false;
  bool shotFrame_ = false;
  std::uint32_t frameKeys_ = 0;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;

  bool vsync_ = false;
  FramePacer pacer_;
};

int SdlKit::Init(int width, int height) {
  width_ = width;
  height_ = height;
  if (config_.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (!config_.headless) UsePlayerPadMappings();
  const Uint32 systems = config_.headless
                             ? SDL_INIT_EVENTS
                             : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (SDL_Init(systems) != 0) {
    std::fprintf(stderr, "shootgame: cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  started_ = true;
  if (!config_.headless && !VideoDriverShowsWindow()) return -1;
  IMG_Init(IMG_INIT_PNG);
  if (config_.headless) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
      std::fprintf(stderr, "shootgame: cannot start the renderer: %s\n", SDL_GetError());
      return -1;
    }
  } else if (!OpenWindow()) {
    return -1;
  }
  sound_.Open(config_.headless, config_.volume, config_.mute);
  shotFrame_ = config_.screenshots.count(1) > 0;
  LatchKeys();
  pacer_.Restart(NowNs());
  return 0;
}

bool SdlKit::OpenWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const WindowPlan plan =
      PlanWindow({width_, height_}, {usable.w, usable.h}, config_.scale, config_.fullscreen);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (plan.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Chroma Canon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             plan.width, plan.height, flags);
  if (!window_) {
    std::fprintf(stderr, "shootgame: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::fprintf(stderr, "shootgame: cannot start the renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, width_, height_);  // scaled with letterboxing
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                              height_);
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  if (!plan.fullscreen) FitFrameInside(usable);
  pointer_.Moved(SDL_GetTicks64());
  UpdatePointer();
  ChoosePacing();
  return true;
}

void SdlKit::End() {
  if (!started_) return;
  started_ = false;
  sound_.Close();
  pauseScreen_.Release();
  for (Image& image : images_) {
    if (image.texture) SDL_DestroyTexture(image.texture);
  }
  images_.clear();
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  target_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  IMG_Quit();
  SDL_Quit();
}

void SdlKit::ChoosePacing() {
  // Vsync only where the display itself runs at 60 Hz; elsewhere the timer
  // paces, so that a 144 Hz monitor does not make the game faster.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool sixty = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                     mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  vsync_ = sixty && accelerated && SDL_RenderSetVSync(renderer_, 1) == 0;
  if (!vsync_) SDL_RenderSetVSync(renderer_, 0);
  pacer_.Restart(NowNs());
}

void SdlKit::WaitForFrameSlot() {
  const std::int64_t deadline = pacer_.NextDeadline(NowNs());
  // With vsync the present has already waited; the timer only catches a
  // display that returned far too early.
  const std::int64_t slack = vsync_ ? 4'000'000 : 0;
  std::int64_t remaining = deadline - slack - NowNs();
  if (remaining <= 0) return;
  if (vsync_) remaining += slack;
  const std::int64_t until = NowNs() + remaining;
  if (remaining > 2'000'000) SDL_Delay(static_cast<Uint32>((remaining - 1'500'000) / 1'000'000));
  while (NowNs() < until) {
  }
}

bool SdlKit::PumpEvents() {
  if (!started_) return closeRequested_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  UpdatePointer();
  return closeRequested_;
}

void SdlKit::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
          (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
        ToggleFullscreen();
      }
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          event.key.keysym.scancode == SDL_SCANCODE_P) {
        TogglePause();
      }
      if (event.key.keysym.scancode == SDL_SCANCODE_Q) QuitFromPause();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (IsPauseButton(event.cbutton.button)) TogglePause();
      if (IsQuitFromPauseButton(event.cbutton.button)) QuitFromPause();
      break;
    case SDL_MOUSEMOTION:
      pointer_.Moved(SDL_GetTicks64());
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          ChoosePacing();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (window_) pause_.SetFocused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          pause_.SetFocused(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (window_) pause_.SetMinimised(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          pause_.SetMinimised(false);
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    default:
      break;
  }
}

void SdlKit::TogglePause() {
  if (window_) pause_.Toggle();  // the headless runner never pauses
}

void SdlKit::QuitFromPause() {
  if (window_ && pause_.Paused()) closeRequested_ = true;  // as closing the window does
}

void SdlKit::HoldWhilePaused() {
  // Between two frames: no present is counted, no key latched and the game
  // code does not run, so nothing of the game moves while paused.
  sound_.PauseAll();
  while (pause_.Paused() && !closeRequested_) {
    pauseScreen_.Show(renderer_, width_, height_);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 250)) {
      HandleEvent(event);
      while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    UpdatePointer();
  }
  pauseScreen_.Release();
  if (!closeRequested_) sound_.ResumeAll();
  pacer_.Restart(NowNs());  // no burst of frames to catch up
}

void SdlKit::UpdatePointer() {
  if (!window_) return;
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  const bool show = pointer_.Visible(SDL_GetTicks64(), fullscreen);
  if (show == pointerShown_) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  pointerShown_ = show;
}

void SdlKit::FitFrameInside(const SDL_Rect& usable) {
  // The window manager's title bar and borders count against the usable area
  // too; they are known only once the window is shown.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (usable.w <= 0 || usable.h <= 0 ||
      SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0) {
    return;
  }
  const WindowPlan plan = PlanWindow(
      {width_, height_}, {usable.w - left - right, usable.h - top - bottom}, config_.scale, false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != plan.width || h != plan.height) {
    SDL_SetWindowSize(window_, plan.width, plan.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (plan.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlKit::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::uint32_t SdlKit::LiveKeys() const {
  std::uint32_t keys = 0;
  if (window_) {
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    for (int i = 0; i < kLogicalKeyCount; ++i) {
      // Esc belongs to the pause in the window; input scripts may still hold it.
      if (static_cast<LogicalKey>(i) == LogicalKey::kEscape) continue;
      int codes[2];
      const int count = SdlScancodesFor(static_cast<LogicalKey>(i), codes);
      for (int c = 0; c < count; ++c) {
        if (state[codes[c]]) keys |= 1u << i;
      }
    }
  }
  // The first controller plugged in plays.
  if (!controllers_.empty()) keys |= KeysHeldOnPad(controllers_.begin()->second);
  return keys;
}

void SdlKit::LatchKeys() {
  // The keys of one frame are fixed when it begins, so a recording replays exactly.
  frameKeys_ = config_.replay ? config_.replay->KeysAt(presents_) : LiveKeys();
  if (config_.record) config_.record->Append(frameKeys_);
}

void SdlKit::Clear() {
  clearedOnce_ = true;
  if (!Drawing()) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlKit::Present() {
  ++presents_;
  if (auto shot = config_.screenshots.find(presents_); shot != config_.screenshots.end()) {
    SaveScreenshot(shot->second);
  }
  // A pause asked for during this frame begins once its picture is kept.
  const bool pausing = window_ && pause_.Paused();
  if (pausing) pauseScreen_.Capture(renderer_);
  if (window_) {
    if (target_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      SDL_SetRenderTarget(renderer_, target_);
    } else {
      SDL_RenderPresent(renderer_);
    }
    WaitForFrameSlot();
  }
  PumpEvents();
  if (config_.frameLimit != 0 && presents_ >= config_.frameLimit) closeRequested_ = true;
  if (pausing) HoldWhilePaused();
  shotFrame_ = config_.screenshots.count(presents_ + 1) > 0;
  LatchKeys();
}

void SdlKit::SaveScreenshot(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) return;
  bool ok = false;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    ok = SDL_BlitSurface(surface_, nullptr, shot, nullptr) == 0;
  } else {
    SDL_RenderFlush(renderer_);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                              shot->pitch) == 0;
  }
  std::string error = ok ? "" : SDL_GetError();
  if (!ok || !SavePngChecked(shot, path, error)) {
    std::fprintf(stderr, "shootgame: cannot write the screenshot %s: %s\n", path.c_str(),
                 error.c_str());
    if (config_.screenshotLost) *config_.screenshotLost = true;
  }
  SDL_FreeSurface(shot);
}

int SdlKit::LoadImage(const std::string& hostPath) {
  if (!AcceptPictureFile(hostPath)) return -1;
  SDL_Surface* surface = IMG_Load(hostPath.c_str());
  if (!surface) return -1;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w;
  const int h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return -1;
  images_.push_back(Image{texture, w, h});
  return static_cast<int>(images_.size()) - 1;
}

void SdlKit::FreeImage(int image) {
  if (image < 0 || image >= static_cast<int>(images_.size())) return;
  Image& slot = images_[static_cast<std::size_t>(image)];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = Image{};
}

const Image* SdlKit::ImageAt(int image) const {
  if (image < 0 || image >= static_cast<int>(images_.size())) return nullptr;
  const Image& slot = images_[static_cast<std::size_t>(image)];
  return slot.texture ? &slot : nullptr;
}

void SdlKit::PrepareTexture(const Image& image) {
  // A picture's own alpha channel is always honoured: the flag only chooses
  // colour-key transparency, which PNG pictures with alpha do not need. So an
  // overlay drawn "opaque" still shows the picture beneath its clear parts.
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(image.texture, bright_.r, bright_.g, bright_.b);
}

void SdlKit::DrawImage(int x, int y, int image, bool /*trans*/) {
  const Image* img = ImageAt(image);
  if (!img || !Drawing()) return;
  PrepareTexture(*img);
  const SDL_Rect dst{x, y, img->w, img->h};
  SDL_RenderCopy(renderer_, img->texture, nullptr, &dst);
}

void SdlKit::DrawStretched(int x1, int y1, int x2, int y2, int image, bool /*trans*/) {
  const Image* img = ImageAt(image);
  if (!img || !Drawing() || x1 == x2 || y1 == y2) return;
  PrepareTexture(*img);
  // A first corner right of or below the second mirrors the picture.
  int flip = SDL_FLIP_NONE;
  if (x1 > x2) flip |= SDL_FLIP_HORIZONTAL;
  if (y1 > y2) flip |= SDL_FLIP_VERTICAL;
  const SDL_Rect dst{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  SDL_RenderCopyEx(renderer_, img->texture, nullptr, &dst, 0.0, nullptr,
                   static_cast<SDL_RendererFlip>(flip));
}

void SdlKit::DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                         bool /*trans*/, bool mirror) {
  const Image* img = ImageAt(image);
  if (!img || !Drawing()) return;
  PrepareTexture(*img);
  // The image point (cx, cy) lands on (x, y); mirroring keeps that point.
  const double pivotX = (mirror ? img->w - cx : cx) * scale;
  const double pivotY = cy * scale;
  const SDL_FRect dst{static_cast<float>(x - pivotX), static_cast<float>(y - pivotY),
                      static_cast<float>(img->w * scale), static_cast<float>(img->h * scale)};
  const SDL_FPoint centre{static_cast<float>(pivotX), static_cast<float>(pivotY)};
  SDL_RenderCopyExF(renderer_, img->texture, nullptr, &dst, angle * 180.0 / M_PI, &centre,
                    mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlKit::SetDrawColour(KitColour colour) {
  auto scale = [](std::uint8_t c, std::uint8_t b) {
    return static_cast<Uint8>(static_cast<int>(c) * static_cast<int>(b) / 255);
  };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, scale(colour.r, bright_.r), scale(colour.g, bright_.g),
                         scale(colour.b, bright_.b), 255);
}

void SdlKit::FillBox(int x1, int y1, int x2, int y2, KitColour colour, bool fill) {
  if (!Drawing()) return;
  SetDrawColour(colour);
  const SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  if (fill) {
    SDL_RenderFillRect(renderer_, &rect);
  } else {
    SDL_RenderDrawRect(renderer_, &rect);
  }
}

void SdlKit::DrawCircle(int x, int y, int radius, KitColour colour, bool fill) {
  if (!Drawing() || radius < 0) return;
  SetDrawColour(colour);
  if (fill) {
    // One span per row.
    std::vector<SDL_Rect> rows;
    rows.reserve(static_cast<std::size_t>(radius) * 2 + 1);
    for (int dy = -radius; dy <= radius; ++dy) {
      const int half = static_cast<int>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
      rows.push_back(SDL_Rect{x - half, y + dy, half * 2 + 1, 1});
    }
    SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
    return;
  }
  // Midpoint circle.
  std::vector<SDL_Point> points;
  int px = radius, py = 0, err = 1 - radius;
  while (px >= py) {
    for (const SDL_Point p :
         {SDL_Point{px, py}, SDL_Point{py, px}, SDL_Point{-py, px}, SDL_Point{-px, py},
          SDL_Point{-px, -py}, SDL_Point{-py, -px}, SDL_Point{py, -px}, SDL_Point{px, -py}}) {
      points.push_back(SDL_Point{x + p.x, y + p.y});
    }
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
  SDL_RenderDrawPoints(renderer_, points.data(), static_cast<int>(points.size()));
}

int SdlKit::LoadSound(const std::string& hostPath, int /*buffers*/) {
  if (!AcceptMediaFile(hostPath)) return -1;
  return sound_.Load(hostPath);
}

void SdlKit::PlaySound(int sound, int mode) {
  if (!config_.headless) sound_.Play(sound, mode);
}

void SdlKit::StopSound(int sound) {
  sound_.Stop(sound);
}

void SdlKit::ShowMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  if (!config_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

}  // namespace

std::unique_ptr<KitBackend> MakeSdlKit(SdlKitConfig config) {
  return std::make_unique<SdlKit>(std::move(config));
}
