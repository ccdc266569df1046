/*
 * Runs the game's window, drawing, input and sound on SDL2, or draws off-screen in a headless run.
 * Init must come first, and End releases what it opened. In between, the game draws through the
 * canvas and calls Present once a frame: that saves a due screenshot, shows the picture, waits for
 * the next slot, pumps events, holds the game during a pause and latches the keys for the next
 * frame. Closing the window, the frame limit and stop signals all meet in closeRequested_, which
 * PumpEvents reports. The count presents_ ties screenshots, replayed keys and the frame limit
 * together.
 */
#include "platform/sdl_kit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/display_check.h"
#include "platform/frame_pacer.h"
#include "platform/frame_stats.h"
#include "platform/key_map.h"
#include "platform/message_text.h"
#include "platform/pad_mapping.h"
#include "platform/pause_screen.h"
#include "platform/pause_state.h"
#include "platform/picture_file.h"
#include "platform/png_output.h"
#include "platform/pointer_autohide.h"
#include "platform/sdl_canvas.h"
#include "platform/sdl_sound.h"
#include "platform/stop_signals.h"
#include "platform/window_fit.h"

namespace {

// Steady time for deadlines and frame lengths: setting the system's clock does not move it, so a
// later reading is never smaller than an earlier one.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// CPU time of the whole game, all its threads (a software renderer's too).
std::int64_t ProcessCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // The seconds are widened before the multiplication, so it cannot overflow a narrower time_t: 2
  // s and 500 ns give 2'000'000'500.
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// window_ stays null in a headless run, and the methods test it to leave out pausing, the pointer
// and the frame pacing.
class SdlKit final : public KitBackend {
 public:
  explicit SdlKit(SdlKitConfig config) : config_(std::move(config)) {}
  // Cleans up after an Init that failed half-way or a run that was not ended; after an explicit
  // End it changes nothing.
  ~SdlKit() override { End(); }

  int Init(int width, int height) override;
  void End() override;
  bool PumpEvents() override;
  void Clear() override;
  void Present() override;
  // Returns the latched mask, not the live state, so the answer stays the same through a frame
  // even if the game pumps events in the middle of it.
  std::uint32_t HeldKeys() override { return frameKeys_; }

  int LoadImage(const std::string& hostPath) override;
  void FreeImage(int image) override;
  void DrawImage(int x, int y, int image, bool trans) override;
  void DrawStretched(int x1, int y1, int x2, int y2, int image, bool trans) override;
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                   bool trans, bool mirror) override;
  void FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) override;
  void DrawCircle(int x, int y, int radius, KitColor colour, bool fill) override;
  void SetBright(int r, int g, int b) override {
    // The casts keep the low eight bits, so each level must already lie in 0..255.
    canvas_.SetBright(
        {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
  }

  int LoadSound(const std::string& hostPath, int buffers) override;
  void PlaySound(int sound, int mode) override;
  void StopSound(int sound) override;
  void ShowMessage(const char* caption, const char* text) override;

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
  void CountFrame();
  void RestartFrameClock();
  std::uint32_t LiveKeys() const;
  void LatchKeys();
  // True once the window was closed, the run reached its frame limit or a
  // stop signal arrived.
  bool CloseRequested();
  void SaveScreenshot(const std::string& path);
  // Headless runs rasterise only the frames a screenshot asks for. What is
  // drawn before the first clear (the loading picture) stays on screen for
  // several presents, so it is drawn whenever any screenshot is asked for.
  bool Drawing() const {
    return !config_.headless || shotFrame_ || (!clearedOnce_ && !config_.screenshots.empty());
  }

  SdlKitConfig config_;
  std::string padMappingFile_;
  // Set once SDL_Init has succeeded and cleared by End, so the teardown runs once.
  bool started_ = false;
  int width_ = 1024;
  int height_ = 768;
  SDL_Window* window_ = nullptr;
  SdlCanvas canvas_;
  SdlSound sound_;
  PauseState pause_;
  PauseScreen pauseScreen_;
  PointerAutohide pointer_;
  // The cursor state last given to SDL, so that UpdatePointer calls it on a change and not on each
  // frame.
  bool pointerShown_ = true;

  // Completed presents, which is also the index from 0 of the frame now being built.
  std::uint64_t presents_ = 0;
  bool closeRequested_ = false;
  bool clearedOnce_ = false;
  // Whether the frame now being built has a screenshot due. With one asked for at 5, this turns
  // true at the end of present 4 and false at the end of present 5.
  bool shotFrame_ = false;
  std::uint32_t frameKeys_ = 0;
  // Open controllers by instance id, owned here until CloseController or End closes them.
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;

  // Selects the wait in Present: WaitForRefreshes when true, WaitForFrameSlot when false.
  bool vsync_ = false;
  FramePacer pacer_;
  FrameStats frameStats_;
  std::int64_t lastFrameNs_ = 0;
  std::int64_t lastFrameCpuNs_ = 0;
};

int SdlKit::Init(int width, int height) {
  width_ = width;
  height_ = height;
  if (config_.headless) {
    // SDL picks its drivers when a subsystem starts, so the names must be set before that; the 1
    // replaces a driver already named in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The game's own handlers end the run on SIGINT and SIGTERM (stop_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!config_.headless) padMappingFile_ = TakePadMappingFile();
  const Uint32 systems = config_.headless
                             ? SDL_INIT_EVENTS
                             : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (SDL_Init(systems) != 0) {
    std::fprintf(stderr, "chroma-canon: cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  // From here on End has something to release, so the failures below just return -1 and leave the
  // cleaning up to it.
  started_ = true;
  if (!config_.headless && !VideoDriverShowsWindow()) return -1;
  // The mappings are in place before the first PumpEvents can open a controller.
  if (!config_.headless) AddPadMappingsFrom(padMappingFile_);
  IMG_Init(IMG_INIT_PNG);
  if (config_.headless) {
    if (!canvas_.OpenOffscreen(width, height)) {
      std::fprintf(stderr, "chroma-canon: cannot start the renderer: %s\n", SDL_GetError());
      return -1;
    }
  } else if (!OpenWindow()) {
    return -1;
  }
  sound_.Open(config_.headless, config_.volume, config_.mute);
  // Present prepares these two for later frames, but the first frame has no present before it.
  shotFrame_ = config_.screenshots.count(1) > 0;
  LatchKeys();
  // Opening the window and the sound device takes time that must not count as a late first frame.
  pacer_.Restart(NowNs());
  RestartFrameClock();
  return 0;
}

bool SdlKit::OpenWindow() {
  SDL_Rect usable{};
  // Without known bounds the plan gets an area of 0 by 0, and FitFrameInside leaves the window as
  // it is.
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
  if (!canvas_.OpenInWindow(window_, width_, height_)) {
    std::fprintf(stderr, "chroma-canon: cannot start the renderer: %s\n", SDL_GetError());
    return false;
  }
  if (!plan.fullscreen) FitFrameInside(usable);
  // Opening counts as a movement, which gives the pointer a fresh time to measure from.
  pointer_.Moved(SDL_GetTicks64());
  UpdatePointer();
  // Comes after the canvas is open, because it needs the renderer for vsync as well as the window
  // for its display.
  ChoosePacing();
  return true;
}

// Releases in order of dependence: the pause picture before the renderer it was captured from, the
// renderer before its window, and SDL last. The statistics are printed first, while the canvas can
// still name its renderer.
void SdlKit::End() {
  if (!started_) return;
  started_ = false;
  if (config_.stats) {
    if (window_) {
      std::fprintf(config_.statsOut, "chroma-canon: renderer %s, %s\n",
                   canvas_.RendererName().c_str(), vsync_ ? "vsync" : "paced by the timer");
    }
    std::fprintf(config_.statsOut, "chroma-canon: %s\n",
                 FrameStats::Describe(frameStats_.Summarise()).c_str());
  }
  sound_.Close();
  pauseScreen_.Release();
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  canvas_.Close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  IMG_Quit();
  SDL_Quit();
}

// Runs when the window opens and again when it moves to another display, whose rate may call for
// the other kind of wait.
void SdlKit::ChoosePacing() {
  // Vsync whenever the display offers it, at any rate from 60 Hz up: the
  // pacer decides which refreshes show a new frame. Slower or unknown
  // displays, and renderers without vsync, are paced by the timer.
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  int milliHz = 0;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
    // Rates are in thousandths of a hertz, so 144 Hz becomes 144'000; an unknown rate of 0 stays 0
    // and leads to the timer.
    milliHz = mode.refresh_rate == 59 ? 59'940 : mode.refresh_rate * 1000;  // 59.94 Hz reads 59
  }
  // The rate is tested first, so vsync is not requested at all on a display that is too slow.
  vsync_ =
      milliHz >= FramePacer::kLockedAboveMilliHz && SDL_RenderSetVSync(canvas_.Renderer(), 1) == 0;
  // Vsync left on from an earlier display would make the present wait in addition to the timer.
  if (!vsync_) SDL_RenderSetVSync(canvas_.Renderer(), 0);
  pacer_.UseDisplay(vsync_ ? milliHz : FramePacer::kGameMilliHz, NowNs());
}

void SdlKit::WaitForFrameSlot() {
  // Sleeps to the deadline: the system's timers are far finer than a frame.
  const std::int64_t remaining = pacer_.NextDeadline(NowNs()) - NowNs();
  // A late frame has no time remaining and goes on without sleeping.
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
}

void SdlKit::WaitForRefreshes() {
  // The present has waited for its refresh; a display faster than the game
  // shows the same picture again until the next frame is due.
  for (;;) {
    // Asked once for each present. If one repeat is due, the first pass gets false and shows the
    // picture again, and the second gets true and returns.
    const bool newFrameNext = pacer_.NextRefreshShowsNewFrame(NowNs());
    // Some drivers accept vsync and do not wait: wait here instead until
    // that is certain, then let the timer pace.
    if (pacer_.EarlyByNs() > 0) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(pacer_.EarlyByNs()));
    }
    // From here on Present takes the timer's path, until a display change makes ChoosePacing try
    // vsync again.
    if (pacer_.VsyncIsNotWaiting()) {
      vsync_ = false;
      SDL_RenderSetVSync(canvas_.Renderer(), 0);
      pacer_.UseDisplay(FramePacer::kGameMilliHz, NowNs());
      return;
    }
    if (newFrameNext) return;
    // Repeats the picture without raising presents_, so the repeat is no frame to the game, a
    // recording or the statistics.
    canvas_.Show();
  }
}

// Sets both starting marks without adding a sample, which keeps start-up and pauses out of the
// statistics.
void SdlKit::RestartFrameClock() {
  lastFrameNs_ = NowNs();
  lastFrameCpuNs_ = ProcessCpuNs();
}

void SdlKit::CountFrame() {
  const std::int64_t now = NowNs();
  const std::int64_t cpu = ProcessCpuNs();
  // The length includes the wait for the frame's slot, while sleeping adds nothing to the CPU
  // time. With several threads busy, the CPU time can exceed the length.
  frameStats_.Add(now - lastFrameNs_, cpu - lastFrameCpuNs_);
  lastFrameNs_ = now;
  lastFrameCpuNs_ = cpu;
}

bool SdlKit::CloseRequested() {
  // The signal handler only notes the signal; here it becomes a close request. The flag is never
  // cleared, so later calls keep answering true.
  if (StopSignalCaught() != 0) closeRequested_ = true;
  return closeRequested_;
}

// Present calls this too, so events are handled each frame even if the game does not pump them
// itself. Without a started SDL there is no queue to read, but a stop signal is still reported.
bool SdlKit::PumpEvents() {
  if (!started_) return CloseRequested();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  UpdatePointer();
  return CloseRequested();
}

void SdlKit::HandleEvent(const SDL_Event& event) {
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
    // The same field holds a device index when a controller is added and an instance id when it is
    // removed, so the two must not be mixed up.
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

void SdlKit::OnKeyDown(const SDL_KeyboardEvent& key) {
  // A held key sends its event again and again; without this test a held F11 or Esc would switch
  // back and forth.
  if (key.repeat) return;
  const SDL_Scancode code = key.keysym.scancode;
  if (code == SDL_SCANCODE_F11 || (code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT))) {
    ToggleFullscreen();
  }
  if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_P) TogglePause();
  // Q does nothing unless the game is paused, so it cannot end a running game by accident.
  if (code == SDL_SCANCODE_Q) QuitFromPause();
}

void SdlKit::OnPadButton(Uint8 button) {
  if (IsPauseButton(button)) TogglePause();
  if (IsQuitFromPauseButton(button)) QuitFromPause();
}

void SdlKit::OnWindowEvent(Uint8 change) {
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
    // A minimised window can come back straight to its maximised size, so both events end the
    // minimised state.
    case SDL_WINDOWEVENT_MAXIMIZED:
      pause_.SetMinimised(false);
      break;
    default:
      break;
  }
}

void SdlKit::OpenController(int deviceIndex) {
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    // Keyed by instance id, because a device index can shift when another controller comes or
    // goes.
    controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
}

void SdlKit::CloseController(SDL_JoystickID id) {
  // An unknown id, such as that of a controller that could not be opened, is passed over.
  if (auto it = controllers_.find(id); it != controllers_.end()) {
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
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
  // Tests for a close as well, so that closing the window or a stop signal gets out of a pause.
  while (pause_.Paused() && !CloseRequested()) {
    pauseScreen_.Show(canvas_.Renderer(), width_, height_);
    SDL_Event event;
    // Wakes at least four times a second even without an event, so that a stop signal is noticed
    // and the pointer can still be hidden.
    if (SDL_WaitEventTimeout(&event, 250)) {
      HandleEvent(event);
      while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    UpdatePointer();
  }
  pauseScreen_.Release();
  // A run that is closing stays silent instead of sounding again briefly before End.
  if (!closeRequested_) sound_.ResumeAll();
  pacer_.Restart(NowNs());  // no burst of frames to catch up
}

void SdlKit::UpdatePointer() {
  if (!window_) return;
  // This bit is set in both of SDL's fullscreen modes.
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
  // Without a usable area or known borders there is nothing to correct. Borders that add up to 0
  // are treated as not known.
  if (usable.w <= 0 || usable.h <= 0 ||
      SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0) {
    return;
  }
  // Plans again with the borders taken off: a usable 1920 by 1080 with a title bar of 30 and no
  // other borders leaves 1920 by 1050 for the picture.
  const WindowPlan plan = PlanWindow(
      {width_, height_}, {usable.w - left - right, usable.h - top - bottom}, config_.scale, false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != plan.width || h != plan.height) {
    SDL_SetWindowSize(window_, plan.width, plan.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // The plan may turn to fullscreen once the borders are counted, although false was passed in.
  if (plan.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlKit::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Bit i stands for logical key i, so key 3 alone gives 8. Keyboard and controller are merged, and
// either is enough to hold a key. A headless run has neither, so the result is 0.
std::uint32_t SdlKit::LiveKeys() const {
  std::uint32_t keys = 0;
  if (window_) {
    // SDL owns this array and updates it as events are pumped, which is why Present pumps before
    // it latches.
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

// A replay is read by completed presents: Init latches index 0 for the first frame, and the third
// present latches index 3 for the fourth.
void SdlKit::LatchKeys() {
  // The keys of one frame are fixed when it begins, so a recording replays exactly.
  frameKeys_ = config_.replay ? config_.replay->KeysAt(presents_) : LiveKeys();
  // Replayed keys are passed on too, so a replay can itself be recorded.
  if (config_.record) config_.record(frameKeys_);
}

void SdlKit::Clear() {
  // Set even when the frame is not drawn, since it ends the special case for the loading picture
  // in Drawing.
  clearedOnce_ = true;
  if (!Drawing()) return;
  canvas_.Clear();
}

// Ends one frame and begins the next. The count rises first, because screenshots and the frame
// limit number presents from 1; the keys are latched last, so the next frame gets the state left
// by the events and any pause.
void SdlKit::Present() {
  ++presents_;
  // The picture is read back before it is shown, because a renderer's contents are not defined
  // after a present.
  if (auto shot = config_.screenshots.find(presents_); shot != config_.screenshots.end()) {
    SaveScreenshot(shot->second);
  }
  // A pause asked for during this frame begins once its picture is kept.
  const bool pausing = window_ && pause_.Paused();
  // Decided before the events below are pumped: an Esc first seen there in present 10 holds the
  // game in present 11, whose picture can still be captured before it is shown.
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
  // Counted after the wait, so the frame has its full length, and before a pause can add to it.
  if (config_.stats) CountFrame();
  PumpEvents();
  // A limit of 3 closes the run with the third present. The game learns of it from its next
  // PumpEvents, and a pause due now ends at once.
  if (config_.frameLimit != 0 && presents_ >= config_.frameLimit) closeRequested_ = true;
  if (pausing) {
    HoldWhilePaused();
    RestartFrameClock();  // the pause is no frame of the game
  }
  shotFrame_ = config_.screenshots.count(presents_ + 1) > 0;
  LatchKeys();
}

void SdlKit::SaveScreenshot(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
  const bool ok = shot && canvas_.ReadScreen(shot);
  // Fetched right away, before another SDL call can replace the message.
  std::string error = ok ? "" : SDL_GetError();
  if (!ok || !SavePngChecked(shot, path, error)) {
    std::fprintf(stderr, "chroma-canon: cannot write the screenshot %s: %s\n",
                 EscapeControlBytes(path).c_str(), error.c_str());
    // The run goes on without the picture, and a later success does not reset the flag.
    if (config_.screenshotLost) *config_.screenshotLost = true;
  }
  SDL_FreeSurface(shot);  // accepts null
}

// Returns the canvas's handle, or -1 on failure. It does not ask Drawing, so a headless run still
// finds a missing or broken picture in frames it does not draw.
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

// Here and in the drawing calls below, a headless frame that no screenshot needs never reaches the
// canvas.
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

int SdlKit::LoadSound(const std::string& hostPath, int /*buffers*/) {
  // The second argument lets the sound be decoded at load, which would be wasted work when nothing
  // is played.
  return sound_.Load(hostPath, !config_.headless);  // the headless runner plays nothing
}

void SdlKit::PlaySound(int sound, int mode) {
  if (!config_.headless) sound_.Play(sound, mode);
}

void SdlKit::StopSound(int sound) {
  sound_.Stop(sound);
}

void SdlKit::ShowMessage(const char* caption, const char* text) {
  // Printed first, because the message box blocks until it is dismissed.
  std::fprintf(stderr, "%s: %s\n", caption, text);
  if (!config_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

}  // namespace

// Only stores the configuration; SDL starts in Init, whose result the caller must check.
std::unique_ptr<KitBackend> MakeSdlKit(SdlKitConfig config) {
  return std::make_unique<SdlKit>(std::move(config));
}
