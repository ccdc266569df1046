#include "platform/window/window_kit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clocks.h"
#include "platform/key_map.h"
#include "platform/media_path.h"
#include "platform/pause_menu.h"
#include "platform/pause_state.h"
#include "platform/picture_file.h"
#include "platform/window/display_check.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/pad_mapping.h"
#include "platform/window/pause_screen.h"
#include "platform/window/pointer_autohide.h"
#include "platform/window/window_fit.h"

namespace {

class WindowKit final : public SdlKit {
 public:
  explicit WindowKit(SdlKitConfig config)
      : SdlKit(std::move(config), true),
        keyTable_(config_.keys.HeldKeyTable()),
        menu_(config_.keys, config_.sound) {}
  ~WindowKit() override { End(); }

  int Init(int width, int height) override;
  void End() override;
  bool PumpEvents() override;
  void Present() override;

  int LoadSound(const std::string& hostPath, int /*buffers*/) override {
    return sound_.Load(hostPath, true);
  }
  void PlaySound(int sound, int mode) override { sound_.Play(sound, mode); }
  void ShowMessage(const char* caption, const char* text) override {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
  }

 private:
  bool OpenWindow();
  void HandleEvent(const SDL_Event& event);
  void OnKeyDown(const SDL_KeyboardEvent& key);
  void OnPadButton(Uint8 button);
  void OnWindowEvent(Uint8 change);
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  void TogglePause();
  void QuitFromPause();
  void HoldWhilePaused();
  void UpdatePointer();
  void FitFrameInside(const SDL_Rect& usable);
  void ToggleFullscreen();
  void ChoosePacing();
  void WaitForFrameSlot();
  void WaitForRefreshes();
  std::uint32_t LiveKeys() const;

  std::string padMappingFile_;
  SDL_Window* window_ = nullptr;
  PauseState pause_;
  PauseScreen pauseScreen_;
  std::vector<std::pair<int, std::uint32_t>> keyTable_;  // scancode, the logical keys it holds
  PauseMenu menu_;
  PointerAutohide pointer_;
  bool pointerShown_ = true;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  bool vsync_ = false;
  FramePacer pacer_;
};

int WindowKit::Init(int width, int height) {
  width_ = width;
  height_ = height;
  padMappingFile_ = TakePadMappingFile();
  if (!StartSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER)) return -1;
  if (!VideoDriverShowsWindow()) return -1;
  AddPadMappingsFrom(padMappingFile_);
  IMG_Init(IMG_INIT_PNG);
  if (!OpenWindow()) return -1;
  sound_.Open(false, config_.sound);
  BeginFrame([this] { return LiveKeys(); });
  pacer_.Restart(NowNs());
  RestartFrameClock();
  return 0;
}

// The window's icon is the game's own, rendered from the same picture as the
// desktop's icons (media/Images/icon.png); without it the desktop's default
// stays, and the game plays on.
void SetWindowIcon(SDL_Window* window) {
  // Read and checked as every picture of the game is before it is decoded.
  std::string png;
  if (!ReadPictureFile(HostMediaPath(KitMediaRoot(), "media\\Images\\icon.png"), png)) return;
  SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* icon = source ? IMG_LoadPNG_RW(source) : nullptr;
  if (source) SDL_RWclose(source);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

bool WindowKit::OpenWindow() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const WindowPlan plan =
      PlanWindow({width_, height_}, {usable.w, usable.h}, config_.scale, config_.fullscreen);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (plan.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Chroma Canon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             plan.width, plan.height, flags);
  if (!window_) {
    std::fprintf(stderr, "chroma-canon: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SetWindowIcon(window_);
  if (!canvas_.OpenInWindow(window_, width_, height_)) {
    std::fprintf(stderr, "chroma-canon: cannot start the renderer: %s\n", SDL_GetError());
    return false;
  }
  if (!plan.fullscreen) FitFrameInside(usable);
  pointer_.Moved(SDL_GetTicks64());
  UpdatePointer();
  ChoosePacing();
  return true;
}

void WindowKit::End() {
  if (!started_) return;
  started_ = false;
  if (config_.stats) {
    if (window_) {
      std::fprintf(config_.statsOut, "chroma-canon: renderer %s, %s\n",
                   canvas_.RendererName().c_str(), vsync_ ? "vsync" : "paced by the timer");
    }
    PrintStats();
  }
  sound_.Close();
  pauseScreen_.Release();
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  canvas_.Close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  StopSdl();
}

void WindowKit::ChoosePacing() {
  // Vsync whenever the display offers it, at any rate from 60 Hz up: the
  // pacer decides which refreshes show a new frame. Slower or unknown
  // displays, and renderers without vsync, are paced by the timer.
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  int milliHz = 0;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
    milliHz = mode.refresh_rate == 59 ? 59'940 : mode.refresh_rate * 1000;  // 59.94 Hz reads 59
  }
  vsync_ =
      milliHz >= FramePacer::kLockedAboveMilliHz && SDL_RenderSetVSync(canvas_.Renderer(), 1) == 0;
  if (!vsync_) SDL_RenderSetVSync(canvas_.Renderer(), 0);
  pacer_.UseDisplay(vsync_ ? milliHz : FramePacer::kGameMilliHz, NowNs());
}

void WindowKit::WaitForFrameSlot() {
  // Sleeps to the deadline: the system's timers are far finer than a frame.
  const std::int64_t remaining = pacer_.NextDeadline(NowNs()) - NowNs();
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
}

void WindowKit::WaitForRefreshes() {
  // The present has waited for its refresh; a display faster than the game
  // shows the same picture again until the next frame is due.
  for (;;) {
    const bool newFrameNext = pacer_.NextRefreshShowsNewFrame(NowNs());
    // Some drivers accept vsync and do not wait: wait here instead until
    // that is certain, then let the timer pace.
    if (pacer_.EarlyByNs() > 0) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(pacer_.EarlyByNs()));
    }
    if (pacer_.VsyncIsNotWaiting()) {
      vsync_ = false;
      SDL_RenderSetVSync(canvas_.Renderer(), 0);
      pacer_.UseDisplay(FramePacer::kGameMilliHz, NowNs());
      return;
    }
    if (newFrameNext) return;
    canvas_.Show();
  }
}

bool WindowKit::PumpEvents() {
  if (!started_) return CloseRequested();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  UpdatePointer();
  return CloseRequested();
}

void WindowKit::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_KEYDOWN:
      OnKeyDown(event.key);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      OnPadButton(event.cbutton.button);
      break;
    case SDL_MOUSEMOTION:
      pointer_.Moved(SDL_GetTicks64());
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(event.window.event);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      break;
    default:
      break;
  }
}

void WindowKit::OnKeyDown(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const SDL_Scancode code = key.keysym.scancode;
  if (code == SDL_SCANCODE_F11 || (code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT))) {
    ToggleFullscreen();
  }
  if (window_ && pause_.Paused() && menu_.KeyPressed(code)) {
    sound_.SetLevels(menu_.Levels());
    KitSetReduceFlashing(menu_.Levels().reduceFlashing);  // the game takes it after the pause
  }
  if (config_.keys.Is(KeyAction::kPause, code)) TogglePause();
  if (code == SDL_SCANCODE_Q) QuitFromPause();
}

void WindowKit::OnPadButton(Uint8 button) {
  if (IsPauseButton(button)) TogglePause();
  if (IsQuitFromPauseButton(button)) QuitFromPause();
}

void WindowKit::OnWindowEvent(Uint8 change) {
  // Losing the focus or minimising pauses; coming back resumes, unless the
  // player had paused by hand (pause_state.h).
  switch (change) {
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
}

void WindowKit::OpenController(int deviceIndex) {
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
}

void WindowKit::CloseController(SDL_JoystickID id) {
  if (auto it = controllers_.find(id); it != controllers_.end()) {
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
  }
}

void WindowKit::TogglePause() {
  if (window_) pause_.Toggle();  // nothing to pause before the window is open
}

void WindowKit::QuitFromPause() {
  if (window_ && pause_.Paused()) closeRequested_ = true;  // as closing the window does
}

void WindowKit::HoldWhilePaused() {
  // Between two frames: no present is counted, no key latched and the game
  // code does not run, so nothing of the game moves while paused.
  sound_.PauseAll();
  while (pause_.Paused() && !CloseRequested()) {
    pauseScreen_.Show(canvas_.Renderer(), width_, menu_.Lines());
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

void WindowKit::UpdatePointer() {
  if (!window_) return;
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  const bool show = pointer_.Visible(SDL_GetTicks64(), fullscreen);
  if (show == pointerShown_) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  pointerShown_ = show;
}

void WindowKit::FitFrameInside(const SDL_Rect& usable) {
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

void WindowKit::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::uint32_t WindowKit::LiveKeys() const {
  std::uint32_t keys = 0;
  if (window_) {
    // The pause keys hold nothing (Esc by default); input scripts may still hold ESC.
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const auto& [code, held] : keyTable_) {
      if (code < count && state[code]) keys |= held;
    }
  }
  // The first controller plugged in plays.
  if (!controllers_.empty()) keys |= KeysHeldOnPad(controllers_.begin()->second);
  return keys;
}

void WindowKit::Present() {
  CountPresent();
  // A pause asked for during this frame begins once its picture is kept.
  const bool pausing = window_ && pause_.Paused();
  if (pausing) {
    canvas_.Finish();
    pauseScreen_.Capture(canvas_.Renderer());
  }
  if (window_) {
    canvas_.Show();
    if (vsync_) {
      WaitForRefreshes();
    } else {
      WaitForFrameSlot();
    }
  }
  CountFrameTime();
  PumpEvents();
  if (run_.LimitReached()) closeRequested_ = true;
  if (pausing) {
    HoldWhilePaused();
    RestartFrameClock();  // the pause is no frame of the game
  }
  BeginFrame([this] { return LiveKeys(); });
}

}  // namespace

std::unique_ptr<KitBackend> MakeWindowKit(SdlKitConfig config) {
  return std::make_unique<WindowKit>(std::move(config));
}
