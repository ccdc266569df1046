#include "platform/browser/browser_kit.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <bitset>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/browser/frame_due.h"
#include "platform/browser/key_codes.h"
#include "platform/browser/standard_pad.h"
#include "platform/key_map.h"
#include "platform/pause_menu.h"
#include "platform/pause_state.h"
#include "platform/pixel_letters.h"

// The page's side (page.js, and canvas_draw.js for the drawing).
// clang-format off
EM_JS(int, JsInit, (int width, int height), { return ShootPage.init(width, height) ? 1 : 0; });
EM_JS(void, JsClear, (), { ShootDraw.clear(); });
EM_JS(void, JsFinish, (int rasterise), { ShootDraw.finish(rasterise !== 0); });
EM_ASYNC_JS(int, JsLoadImage, (const char* url), {
  return await ShootPage.loadImage(UTF8ToString(url));
});
EM_JS(void, JsFreeImage, (int image), { ShootDraw.freeImage(image); });
EM_JS(void, JsDrawImage, (int x, int y, int image), { ShootDraw.drawImage(x, y, image); });
EM_JS(void, JsDrawStretched, (int x1, int y1, int x2, int y2, int image), {
  ShootDraw.drawStretched(x1, y1, x2, y2, image);
});
EM_JS(void, JsDrawRotated, (int x, int y, double cx, double cy, double scale, double angle,
                            int image, int mirror), {
  ShootDraw.drawRotated(x, y, cx, cy, scale, angle, image, mirror !== 0);
});
EM_JS(void, JsFillBox, (int x1, int y1, int x2, int y2, int r, int g, int b, int fill), {
  ShootDraw.fillBox(x1, y1, x2, y2, r, g, b, fill !== 0);
});
EM_JS(void, JsDrawCircle, (int x, int y, int radius, int r, int g, int b, int fill), {
  ShootDraw.drawCircle(x, y, radius, r, g, b, fill !== 0);
});
EM_JS(void, JsSetBright, (int r, int g, int b), { ShootDraw.setBright(r, g, b); });
EM_JS(void, JsKeepShot, (double present), { ShootDraw.keepShot(present); });
// The caption's lines as "SIZE Y TEXT" lines.
EM_JS(void, JsShowPause, (const char* letters, const char* lines), {
  ShootPage.showPause(UTF8ToString(letters), UTF8ToString(lines));
});
EM_JS(void, JsSetLevels, (double music, double effects), { ShootPage.setLevels(music, effects); });
EM_JS(void, JsEnd, (), { ShootPage.end(); });
EM_JS(void, JsHidePause, (int resumeSound), { ShootPage.hidePause(resumeSound !== 0); });
EM_ASYNC_JS(int, JsLoadSound, (const char* url), {
  return await ShootPage.loadSound(UTF8ToString(url));
});
EM_JS(void, JsPlaySound, (int sound, int loop), { ShootPage.playSound(sound, loop !== 0); });
EM_JS(void, JsStopSound, (int sound), { ShootPage.stopSound(sound); });
EM_JS(void, JsShowMessage, (const char* caption, const char* text), {
  ShootPage.showMessage(UTF8ToString(caption), [UTF8ToString(text)].concat(ShootPage.failures));
});
EM_JS(void, JsFrameTimes, (double shownMs, double workMs), {
  (window.shootFrameTimes = window.shootFrameTimes || []).push([shownMs, workMs]);
});
EM_ASYNC_JS(double, JsNextAnimationFrame, (), { return await ShootPage.nextAnimationFrame(); });
EM_ASYNC_JS(void, JsYieldToBrowser, (), { await ShootPage.yieldToBrowser(); });
EM_ASYNC_JS(void, JsWaitForEvent, (int ms), { await ShootPage.waitForEvent(ms); });
// The touch controls (touch.js): they hold logical keys by their KeyBit.
EM_JS(void, JsTouchInit, (int up, int down, int left, int right, int z, int x, int shift, int space), {
  ShootTouch.init({ up: up, down: down, left: left, right: right, z: z, x: x, shift: shift,
                    space: space });
});
EM_JS(int, JsTouchKeys, (), { return ShootTouch.takeKeys(); });
EM_JS(int, JsTouchRequests, (), { return ShootTouch.takeRequests(); });
EM_JS(void, JsTouchPaused, (int paused), { ShootTouch.setPaused(paused !== 0); });
EM_JS(void, JsTouchOtherInput, (), { ShootTouch.hide(); });
EM_JS(void, JsTouchEnd, (), { ShootTouch.end(); });
// clang-format on

namespace {

constexpr int kYieldEveryMs = 50;  // unpaced runs still let the page breathe
constexpr int kPausePollMs = 100;  // the pad's Start is polled while paused
constexpr int kPlayLoop = 3;       // KitPlaySound's looping mode

// What the touch controls ask besides keys (ShootTouch.takeRequests).
namespace touch_request {
enum : int { kPauseToggle = 1, kQuit = 2, kCovered = 4 };
}

class BrowserKit final : public KitBackend {
 public:
  explicit BrowserKit(BrowserKitConfig config)
      : run_(std::move(config.run)),
        config_(std::move(config)),
        keyTable_(config_.keys.HeldKeyTable()),
        menu_(config_.keys, config_.sound) {}

  int Init(int width, int height) override;
  void End() override {
    JsTouchEnd();
    JsEnd();
  }
  bool PumpEvents() override;
  void Clear() override {
    run_.NoteClear();
    if (Drawing()) JsClear();
  }
  void Present() override;
  std::uint32_t HeldKeys() override { return frameKeys_; }

  int LoadImage(const std::string& hostPath) override { return JsLoadImage(hostPath.c_str()); }
  void FreeImage(int image) override { JsFreeImage(image); }
  void DrawImage(int x, int y, int image, bool /*trans*/) override {
    if (Drawing()) JsDrawImage(x, y, image);
  }
  void DrawStretched(int x1, int y1, int x2, int y2, int image, bool /*trans*/) override {
    if (Drawing()) JsDrawStretched(x1, y1, x2, y2, image);
  }
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                   bool /*trans*/, bool mirror) override {
    if (Drawing()) JsDrawRotated(x, y, cx, cy, scale, angle, image, mirror ? 1 : 0);
  }
  void FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) override {
    if (Drawing()) JsFillBox(x1, y1, x2, y2, colour.r, colour.g, colour.b, fill ? 1 : 0);
  }
  void DrawCircle(int x, int y, int radius, KitColor colour, bool fill) override {
    if (Drawing()) JsDrawCircle(x, y, radius, colour.r, colour.g, colour.b, fill ? 1 : 0);
  }
  void SetBright(int r, int g, int b) override { JsSetBright(r, g, b); }

  int LoadSound(const std::string& hostPath, int /*buffers*/) override {
    return JsLoadSound(hostPath.c_str());
  }
  void PlaySound(int sound, int mode) override {
    if (!config_.sound.mute) JsPlaySound(sound, mode == kPlayLoop ? 1 : 0);
  }
  void StopSound(int sound) override { JsStopSound(sound); }
  void ShowMessage(const char* caption, const char* text) override {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    JsShowMessage(caption, text);
  }

 private:
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  void PollPad();
  void PollTouch();
  void PollInput() {
    PollPad();
    PollTouch();
  }
  void WaitForFrame();
  void HoldWhilePaused();
  void BeginFrame();
  void SetLevels();
  void ShowPause();
  // Unpaced runs (tests) draw only what the pictures they keep need, as the
  // headless runner does, unless frame times are kept (benchmarks).
  bool Drawing() const { return !config_.unpaced || config_.stats || run_.PictureWanted(); }

  FrameRun run_;
  BrowserKitConfig config_;  // its run plan is run_'s
  PauseState pause_;
  std::vector<std::pair<int, std::uint32_t>> keyTable_;  // scancode, the logical keys it holds
  PauseMenu menu_;
  bool levelsChanged_ = false;  // on the pause screen
  std::bitset<256> keysDown_;   // by scancode
  FrameDue due_;
  bool closeRequested_ = false;
  std::uint32_t liveKeys_ = 0;  // keyboard keys held now
  std::uint32_t padKeys_ = 0;
  std::uint32_t frameKeys_ = 0;
  bool padStart_ = false;
  bool padBack_ = false;
  bool tabHidden_ = false;
  bool touchCovered_ = false;  // the page asks to turn the device
  double lastYieldMs_ = 0.0;
  double frameStartMs_ = 0.0;  // when the game's work on this frame began
};

int BrowserKit::Init(int width, int height) {
  if (!JsInit(width, height)) return -1;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, true, OnKey);
  emscripten_set_keyup_callback(window, this, true, OnKey);
  emscripten_set_blur_callback(window, this, true, OnFocus);
  emscripten_set_focus_callback(window, this, true, OnFocus);
  emscripten_set_visibilitychange_callback(this, true, OnVisibility);
  JsTouchInit(KeyBit(LogicalKey::kUp), KeyBit(LogicalKey::kDown), KeyBit(LogicalKey::kLeft),
              KeyBit(LogicalKey::kRight), KeyBit(LogicalKey::kZ), KeyBit(LogicalKey::kX),
              KeyBit(LogicalKey::kShift), KeyBit(LogicalKey::kSpace));
  SetLevels();
  BeginFrame();
  lastYieldMs_ = emscripten_get_now();
  return 0;
}

void BrowserKit::SetLevels() {
  constexpr int kFull = 1000;
  JsSetLevels(MusicLevel(menu_.Levels(), kFull) / double{kFull},
              EffectsLevel(menu_.Levels(), kFull) / double{kFull});
}

EM_BOOL BrowserKit::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto* kit = static_cast<BrowserKit*>(self);
  const std::string_view code(event->code);
  const int scancode = ScancodeOfKeyCode(code);
  const KeyBindings& keys = kit->config_.keys;
  const bool pauseKey = keys.Is(KeyAction::kPause, scancode);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat) {
    if (kit->pause_.Paused() && kit->menu_.KeyPressed(scancode)) kit->levelsChanged_ = true;
    if (pauseKey) kit->pause_.Toggle();
    if (IsQuitFromPauseKeyCode(code) && kit->pause_.Paused()) kit->closeRequested_ = true;
  }
  // The pause keys hold nothing (Esc by default), as in the window; input
  // scripts may still hold ESC.
  if (scancode > 0 && static_cast<std::size_t>(scancode) < kit->keysDown_.size()) {
    kit->keysDown_[static_cast<std::size_t>(scancode)] = type == EMSCRIPTEN_EVENT_KEYDOWN;
  }
  kit->liveKeys_ = 0;
  for (const auto& [down, held] : kit->keyTable_) {
    if (kit->keysDown_[static_cast<std::size_t>(down)]) kit->liveKeys_ |= held;
  }
  // The game's keys must not scroll the page; F11, F5 and the rest keep
  // their browser meaning.
  return keys.LogicalKeysOf(scancode) != 0 || pauseKey;
}

EM_BOOL BrowserKit::OnFocus(int type, const EmscriptenFocusEvent* event, void* self) {
  // Only the window's own focus counts: a click or touch on the page outside
  // the canvas blurs the canvas, and the page still has the keyboard.
  if (std::string_view(event->nodeName) != "#window") return false;
  auto* kit = static_cast<BrowserKit*>(self);
  const bool focused = type == EMSCRIPTEN_EVENT_FOCUS;
  kit->pause_.SetFocused(focused);
  if (!focused) {  // key releases are not seen while away
    kit->liveKeys_ = 0;
    kit->keysDown_.reset();
  }
  return false;
}

EM_BOOL BrowserKit::OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                                 void* self) {
  auto* kit = static_cast<BrowserKit*>(self);
  kit->tabHidden_ = event->hidden != 0;
  kit->pause_.SetMinimised(kit->tabHidden_ || kit->touchCovered_);
  return false;
}

void BrowserKit::PollPad() {
  padKeys_ = 0;
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  // The first controller plugged in plays; pads come and go while the game runs.
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad{};
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) {
      continue;
    }
    StandardPadState state;
    for (int b = 0; b < standard_pad::kButtonCount && b < pad.numButtons; ++b) {
      state.pressed[b] = pad.digitalButton[b] != 0;
    }
    if (pad.numButtons > standard_pad::kRightTrigger) {
      state.triggerLeft = pad.analogButton[standard_pad::kLeftTrigger];
      state.triggerRight = pad.analogButton[standard_pad::kRightTrigger];
    }
    if (pad.numAxes >= 2) {
      state.stickX = pad.axis[0];
      state.stickY = pad.axis[1];
    }
    const std::uint32_t keys = KeysHeldOnStandardPad(state);
    if (keys != 0 && padKeys_ == 0) JsTouchOtherInput();
    padKeys_ = keys;
    const bool start = state.pressed[standard_pad::kStart];
    const bool back = state.pressed[standard_pad::kBack];
    if (start && !padStart_) pause_.Toggle();
    if (back && !padBack_ && pause_.Paused()) closeRequested_ = true;
    padStart_ = start;
    padBack_ = back;
    return;
  }
  padStart_ = padBack_ = false;
}

void BrowserKit::PollTouch() {
  const int requests = JsTouchRequests();
  if (requests & touch_request::kPauseToggle) pause_.Toggle();
  if ((requests & touch_request::kQuit) && pause_.Paused()) closeRequested_ = true;
  // A phone held upright shows the request to turn it over the game: held
  // like a hidden tab until it is turned back.
  touchCovered_ = (requests & touch_request::kCovered) != 0;
  pause_.SetMinimised(tabHidden_ || touchCovered_);
}

bool BrowserKit::PumpEvents() {
  PollInput();
  return closeRequested_;
}

void BrowserKit::BeginFrame() {
  // Touch keys are taken once a frame: a tap shorter than a frame still holds
  // its key for one.
  frameKeys_ = run_.BeginFrame(
      [this] { return liveKeys_ | padKeys_ | static_cast<std::uint32_t>(JsTouchKeys()); });
}

void BrowserKit::WaitForFrame() {
  if (config_.unpaced) {
    const double now = emscripten_get_now();
    if (now - lastYieldMs_ >= kYieldEveryMs) {
      JsYieldToBrowser();
      lastYieldMs_ = emscripten_get_now();
    }
    return;
  }
  // Each animation frame of the browser decides whether a game frame is due;
  // the picture drawn so far is shown at the first one.
  while (!due_.FrameDueAt(JsNextAnimationFrame())) {
  }
}

void BrowserKit::HoldWhilePaused() {
  // Between two frames: no present is counted, no key latched and the game
  // code does not run, so nothing of the game moves while paused.
  ShowPause();
  JsTouchPaused(1);
  while (pause_.Paused() && !closeRequested_) {
    JsWaitForEvent(kPausePollMs);
    PollInput();
    if (levelsChanged_) {
      levelsChanged_ = false;
      SetLevels();
      ShowPause();
    }
  }
  JsTouchPaused(0);
  JsHidePause(closeRequested_ ? 0 : 1);
  due_.Restart();  // no burst of frames to catch up
  lastYieldMs_ = frameStartMs_ = emscripten_get_now();
}

void BrowserKit::ShowPause() {
  // The letters the caption uses, each as its character and rows of '#'.
  std::string letters;
  std::string lines;
  std::bitset<256> listed;
  for (const CaptionLine& line : menu_.Lines()) {
    lines += std::to_string(line.size) + ' ' + std::to_string(line.y) + ' ' + line.text + '\n';
    for (const char c : line.text) {
      const LetterRows* rows = LetterRowsOf(c);
      const auto index = static_cast<unsigned char>(c);
      if (!rows || listed[index]) continue;
      listed[index] = true;
      letters += c;
      for (const char* row : *rows) letters += row;
      letters += '\n';
    }
  }
  JsShowPause(letters.c_str(), lines.c_str());
}

void BrowserKit::Present() {
  const bool kept = run_.CountPresent() != nullptr;
  const double workMs = emscripten_get_now() - frameStartMs_;
  if (kept) JsKeepShot(static_cast<double>(run_.Presents()));
  // Unpaced frame times include turning the drawing into pixels, which a
  // paced frame leaves to the browser's showing of it.
  if (Drawing()) JsFinish(config_.unpaced && config_.stats ? 1 : 0);
  // A pause asked for during this frame begins once its picture is shown.
  const bool pausing = pause_.Paused();
  WaitForFrame();
  frameStartMs_ = emscripten_get_now();
  if (config_.stats) JsFrameTimes(frameStartMs_, workMs);
  PollInput();
  if (run_.LimitReached()) closeRequested_ = true;
  if (pausing || pause_.Paused()) HoldWhilePaused();
  BeginFrame();
}

}  // namespace

std::unique_ptr<KitBackend> MakeBrowserKit(BrowserKitConfig config) {
  return std::make_unique<BrowserKit>(std::move(config));
}
