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
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/frame_stats.h"
#include "platform/key_map.h"
#include "platform/sdl_canvas.h"

namespace {

constexpr int kStickDeadZone = 8000;  // of 32767
constexpr int kMixChannels = 64;
constexpr int kMaxOverlap = 3;
// Sounds larger than this are streamed from disk as music instead of being
// decoded whole into memory.
constexpr std::uintmax_t kStreamAboveBytes = 256 * 1024;

struct Sound {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  std::array<int, kMaxOverlap> channels{-1, -1, -1};
  int nextSlot = 0;
};

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// CPU time of the whole game, all its threads (a software renderer's too).
std::int64_t ProcessCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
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
    canvas_.SetBright(
        {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
  }

  int LoadSound(const std::string& hostPath, int buffers) override;
  void PlaySound(int sound, int mode) override;
  void StopSound(int sound) override;
  void ShowMessage(const char* caption, const char* text) override;

 private:
  bool OpenWindow();
  void OpenAudio();
  void HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  void ChoosePacing();
  void WaitForFrameSlot();
  void WaitForRefreshes();
  void CountFrame();
  std::uint32_t LiveKeys() const;
  void LatchKeys();
  void SaveScreenshot(const std::string& path);
  // Headless runs rasterise only the frames a screenshot asks for. What is
  // drawn before the first clear (the loading picture) stays on screen for
  // several presents, so it is drawn whenever any screenshot is asked for.
  bool Drawing() const {
    return !config_.headless || shotFrame_ || (!clearedOnce_ && !config_.screenshots.empty());
  }

  SdlKitConfig config_;
  bool started_ = false;
  int width_ = 1024;
  int height_ = 768;
  SDL_Window* window_ = nullptr;
  SdlCanvas canvas_;
  std::vector<Sound> sounds_;
  bool audio_ = false;
  int currentMusic_ = -1;  // the streamed sound now playing

  std::uint64_t presents_ = 0;
  bool closeRequested_ = false;
  bool clearedOnce_ = false;
  bool shotFrame_ = false;
  std::uint32_t frameKeys_ = 0;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;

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
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  const Uint32 systems = config_.headless
                             ? SDL_INIT_EVENTS
                             : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
  if (SDL_Init(systems) != 0) {
    std::fprintf(stderr, "shootgame: cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  started_ = true;
  IMG_Init(IMG_INIT_PNG);
  if (config_.headless) {
    if (!canvas_.OpenOffscreen(width, height)) {
      std::fprintf(stderr, "shootgame: cannot start the renderer: %s\n", SDL_GetError());
      return -1;
    }
  } else if (!OpenWindow()) {
    return -1;
  }
  OpenAudio();
  shotFrame_ = config_.screenshots.count(1) > 0;
  LatchKeys();
  pacer_.Restart(NowNs());
  lastFrameNs_ = NowNs();
  lastFrameCpuNs_ = ProcessCpuNs();
  return 0;
}

bool SdlKit::OpenWindow() {
  const int scale = std::max(1, config_.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Shoot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width_ * scale, height_ * scale, flags);
  if (!window_) {
    std::fprintf(stderr, "shootgame: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  if (!canvas_.OpenInWindow(window_, width_, height_)) {
    std::fprintf(stderr, "shootgame: cannot start the renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  ChoosePacing();
  return true;
}

void SdlKit::OpenAudio() {
  // Headless runs use the dummy driver: files are still decoded and checked.
  bool ok =
      SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  if (!ok && !config_.headless) {
    std::fprintf(stderr, "shootgame: no sound device (%s); playing silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }
  audio_ = ok;
  if (!ok) return;
  Mix_Init(MIX_INIT_MP3);
  Mix_AllocateChannels(kMixChannels);
  const int volume = config_.mute ? 0 : std::clamp(config_.volume, 0, 100) * MIX_MAX_VOLUME / 100;
  Mix_Volume(-1, volume);
  Mix_VolumeMusic(volume);
}

void SdlKit::End() {
  if (!started_) return;
  started_ = false;
  if (config_.stats) {
    if (window_) {
      std::printf("shootgame: renderer %s, %s\n", canvas_.RendererName().c_str(),
                  vsync_ ? "vsync" : "paced by the timer");
    }
    std::printf("shootgame: %s\n", FrameStats::Describe(frameStats_.Summarise()).c_str());
  }
  if (audio_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Sound& s : sounds_) {
      if (s.chunk) Mix_FreeChunk(s.chunk);
      if (s.music) Mix_FreeMusic(s.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
  }
  sounds_.clear();
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  canvas_.Close();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  IMG_Quit();
  SDL_Quit();
}

void SdlKit::ChoosePacing() {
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

void SdlKit::WaitForFrameSlot() {
  // Sleeps to the deadline: the system's timers are far finer than a frame.
  const std::int64_t remaining = pacer_.NextDeadline(NowNs()) - NowNs();
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
}

void SdlKit::WaitForRefreshes() {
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

void SdlKit::CountFrame() {
  const std::int64_t now = NowNs();
  const std::int64_t cpu = ProcessCpuNs();
  frameStats_.Add(now - lastFrameNs_, cpu - lastFrameCpuNs_);
  lastFrameNs_ = now;
  lastFrameCpuNs_ = cpu;
}

bool SdlKit::PumpEvents() {
  if (!started_) return closeRequested_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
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
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ChoosePacing();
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
      int codes[2];
      const int count = SdlScancodesFor(static_cast<LogicalKey>(i), codes);
      for (int c = 0; c < count; ++c) {
        if (state[codes[c]]) keys |= 1u << i;
      }
    }
  }
  // The first controller: left stick and d-pad steer, south fires, east bombs.
  if (!controllers_.empty()) {
    SDL_GameController* pad = controllers_.begin()->second;
    auto button = [pad](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(pad, b) != 0;
    };
    const int sx = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const int sy = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || sy < -kStickDeadZone)
      keys |= KeyBit(LogicalKey::kUp);
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || sy > kStickDeadZone) {
      keys |= KeyBit(LogicalKey::kDown);
    }
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || sx < -kStickDeadZone) {
      keys |= KeyBit(LogicalKey::kLeft);
    }
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || sx > kStickDeadZone) {
      keys |= KeyBit(LogicalKey::kRight);
    }
    if (button(SDL_CONTROLLER_BUTTON_A)) keys |= KeyBit(LogicalKey::kZ);
    if (button(SDL_CONTROLLER_BUTTON_B)) keys |= KeyBit(LogicalKey::kX);
  }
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
  canvas_.Clear();
}

void SdlKit::Present() {
  ++presents_;
  if (auto shot = config_.screenshots.find(presents_); shot != config_.screenshots.end()) {
    SaveScreenshot(shot->second);
  }
  if (window_) {
    canvas_.Show();
    if (vsync_) {
      WaitForRefreshes();
    } else {
      WaitForFrameSlot();
    }
  }
  if (config_.stats) CountFrame();
  PumpEvents();
  if (config_.frameLimit != 0 && presents_ >= config_.frameLimit) closeRequested_ = true;
  shotFrame_ = config_.screenshots.count(presents_ + 1) > 0;
  LatchKeys();
}

void SdlKit::SaveScreenshot(const std::string& path) {
  if (!canvas_.SaveScreenshot(path)) {
    std::fprintf(stderr, "shootgame: cannot write the screenshot %s: %s\n", path.c_str(),
                 SDL_GetError());
  }
}

int SdlKit::LoadImage(const std::string& hostPath) {
  return canvas_.LoadImage(hostPath);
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

void SdlKit::FillBox(int x1, int y1, int x2, int y2, KitColour colour, bool fill) {
  if (Drawing()) canvas_.FillBox(x1, y1, x2, y2, colour, fill);
}

void SdlKit::DrawCircle(int x, int y, int radius, KitColour colour, bool fill) {
  if (Drawing()) canvas_.DrawCircle(x, y, radius, colour, fill);
}

int SdlKit::LoadSound(const std::string& hostPath, int /*buffers*/) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(hostPath, ec);
  if (ec) return -1;
  Sound sound;
  if (audio_) {
    if (size > kStreamAboveBytes) {
      sound.music = Mix_LoadMUS(hostPath.c_str());
    } else {
      sound.chunk = Mix_LoadWAV(hostPath.c_str());
    }
    if (!sound.music && !sound.chunk) return -1;
  }
  sounds_.push_back(sound);
  return static_cast<int>(sounds_.size()) - 1;
}

void SdlKit::PlaySound(int sound, int mode) {
  if (!audio_ || config_.headless || sound < 0 || sound >= static_cast<int>(sounds_.size())) {
    return;
  }
  Sound& s = sounds_[static_cast<std::size_t>(sound)];
  const int loops = mode == 3 ? -1 : 0;
  if (s.music) {
    Mix_PlayMusic(s.music, loops);
    currentMusic_ = sound;
    return;
  }
  // A sound overlaps itself up to three times; a fourth start cuts the oldest.
  int& channel = s.channels[static_cast<std::size_t>(s.nextSlot)];
  if (channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == s.chunk) {
    Mix_HaltChannel(channel);
  }
  channel = Mix_PlayChannel(channel >= 0 && !Mix_Playing(channel) ? channel : -1, s.chunk, loops);
  s.nextSlot = (s.nextSlot + 1) % kMaxOverlap;
}

void SdlKit::StopSound(int sound) {
  if (!audio_ || sound < 0 || sound >= static_cast<int>(sounds_.size())) return;
  Sound& s = sounds_[static_cast<std::size_t>(sound)];
  if (s.music) {
    if (currentMusic_ == sound) Mix_HaltMusic();
    currentMusic_ = -1;
    return;
  }
  for (int& channel : s.channels) {
    if (channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == s.chunk) {
      Mix_HaltChannel(channel);
    }
    channel = -1;
  }
}

void SdlKit::ShowMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  if (!config_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

}  // namespace

std::unique_ptr<KitBackend> MakeSdlKit(SdlKitConfig config) {
  return std::make_unique<SdlKit>(std::move(config));
}
