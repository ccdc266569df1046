// The Kit operations: thin forwarding to the active backend, plus the state
// that must behave the same behind every backend (random numbers, the frame
// clock, brightness clamping, the sound log).
#include "platform/kit.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/key_map.h"
#include "platform/kit_backend.h"
#include "platform/media_path.h"
#include "platform/message_box.h"
#include "platform/random.h"

namespace {

// What the Kit functions share. KitUseBackend resets the random numbers, the stats and the close
// request; the media root, the screen size and the sound log's switch carry over to the next
// backend. The backend is not owned and must stay alive while it is installed.
struct KitState {
  KitBackend* backend = nullptr;
  GameRandom random;
  KitStats stats;
  std::string mediaRoot = ".";
  int width = 1024;
  int height = 768;
  bool closeRequested = false;
  bool logSounds = false;
};

KitState& State() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static KitState state;
  return state;
}

KitBackend* Backend() {
  return State().backend;
}

int Clamp255(int v) {
  return std::clamp(v, 0, 255);
}

// The reverse of KitRgb: 0xFF8000 gives r 255, g 128, b 0.
KitColor ColorFromRgb(unsigned rgb) {
  return KitColor{static_cast<std::uint8_t>((rgb >> 16) & 0xFF),
                  static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                  static_cast<std::uint8_t>(rgb & 0xFF)};
}

}  // namespace

// Neither ends the old backend nor starts the new one: KitEnd must come before this call and
// KitInit after it.
void KitUseBackend(KitBackend* backend, std::uint32_t seed) {
  KitState& s = State();
  s.backend = backend;
  s.random.Seed(seed);
  s.stats = KitStats{};
  s.closeRequested = false;
}

KitBackend* KitCurrentBackend() {
  return Backend();
}

void KitSetMediaRoot(const std::string& root) {
  State().mediaRoot = root;
}
const std::string& KitMediaRoot() {
  return State().mediaRoot;
}

const KitStats& KitGetStats() {
  return State().stats;
}

void KitLogSounds(bool on) {
  State().logSounds = on;
}

std::vector<int> KitTakeSoundsStarted() {
  // Hands the log over and leaves it empty, so each start is reported once.
  return std::exchange(State().stats.soundsStarted, std::vector<int>{});
}

void KitSetScreenMode(int width, int height) {
  State().width = width;
  State().height = height;
}

int KitInit() {
  KitBackend* b = Backend();
  if (!b) return -1;
  return b->Init(State().width, State().height);
}

void KitEnd() {
  if (KitBackend* b = Backend()) b->End();
}

int KitPumpMessages() {
  KitState& s = State();
  // A close stays set until KitUseBackend, so every later call returns -1 as well.
  if (s.backend && s.backend->PumpEvents()) s.closeRequested = true;
  return s.closeRequested ? -1 : 0;
}

void KitRequestClose() {
  State().closeRequested = true;
}

void KitClear() {
  if (KitBackend* b = Backend()) b->Clear();
}

void KitPresent() {
  KitState& s = State();
  // Once a close was asked for (the window closed, the frame limit reached, a
  // stop signal) no frame is shown any more: the stories' own loops end too.
  if (s.closeRequested) return;
  // Counted even without a backend, so the frame clock still advances.
  ++s.stats.presents;
  if (!s.backend) return;
  s.backend->Present();
  // Keep the window alive during the stories' own loops; a close seen here is
  // kept for the next KitPumpMessages.
  if (s.backend->PumpEvents()) s.closeRequested = true;
}

unsigned KitNowMs() {
  // The frame clock: one present is one 60 Hz frame, so replays are exact.
  return static_cast<unsigned>(State().stats.presents * 1000 / 60);
}

int KitRandom(int n) {
  return State().random.Next(n);
}

int KitKeyDown(int scanCode) {
  KitBackend* b = Backend();
  const auto key = LogicalKeyFromScanCode(scanCode);
  if (!b || !key) return 0;
  return (b->HeldKeys() & KeyBit(*key)) ? 1 : 0;
}

int KitPadState() {
  KitBackend* b = Backend();
  return b ? PadBitsFromKeys(b->HeldKeys()) : 0;
}

// Clamped before shifting, since a value above 255 would spill into the next channel: (300, -5,
// 128) gives 0xFF0080.
unsigned KitRgb(int r, int g, int b) {
  return (static_cast<unsigned>(Clamp255(r)) << 16) | (static_cast<unsigned>(Clamp255(g)) << 8) |
         static_cast<unsigned>(Clamp255(b));
}

int KitLoadImage(const char* path) {
  KitBackend* b = Backend();
  if (!b || !path) return -1;
  return b->LoadImage(HostMediaPath(State().mediaRoot, path));
}

int KitShowImageFile(int x, int y, const char* path, int trans) {
  KitBackend* b = Backend();
  const int image = KitLoadImage(path);
  // Also covers a missing backend, for which KitLoadImage returns -1, so `b` is not null below.
  if (image < 0) return -1;
  b->DrawImage(x, y, image, trans != 0);
  // The image lives for this one call and the file is loaded anew each time; for repeated drawing,
  // keep a handle from KitLoadImage.
  b->FreeImage(image);
  return 0;
}

void KitDrawImage(int x, int y, int image, int trans) {
  if (KitBackend* b = Backend()) b->DrawImage(x, y, image, trans != 0);
}

void KitDrawStretched(int x1, int y1, int x2, int y2, int image, int trans) {
  if (KitBackend* b = Backend()) b->DrawStretched(x1, y1, x2, y2, image, trans != 0);
}

void KitDrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                    int trans, int mirror) {
  if (KitBackend* b = Backend()) {
    b->DrawRotated(x, y, cx, cy, scale, angle, image, trans != 0, mirror != 0);
  }
}

void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) {
  if (KitBackend* b = Backend()) b->FillBox(x1, y1, x2, y2, ColorFromRgb(colour), fill != 0);
}

void KitDrawCircle(int x, int y, int radius, unsigned colour, int fill) {
  if (radius < 0) return;
  if (KitBackend* b = Backend()) b->DrawCircle(x, y, radius, ColorFromRgb(colour), fill != 0);
}

void KitSetBright(int r, int g, int b) {
  KitStats& stats = State().stats;
  // The clamped values are kept even without a backend, so readers of the stats see what a backend
  // is given.
  stats.brightR = Clamp255(r);
  stats.brightG = Clamp255(g);
  stats.brightB = Clamp255(b);
  if (KitBackend* backend = Backend()) {
    backend->SetBright(stats.brightR, stats.brightG, stats.brightB);
  }
}

int KitLoadSound(const char* path, int buffers) {
  KitBackend* b = Backend();
  if (!b || !path) return -1;
  return b->LoadSound(HostMediaPath(State().mediaRoot, path), buffers);
}

void KitPlaySound(int sound, int mode) {
  KitBackend* b = Backend();
  // A failed KitLoadSound gives -1, which is ignored here and stays out of the log.
  if (!b || sound < 0) return;
  // Logged before the backend is asked, so the log shows what the game requested, whether or not
  // it is heard.
  if (State().logSounds) State().stats.soundsStarted.push_back(sound);
  b->PlaySound(sound, mode);
}

void KitStopSound(int sound) {
  KitBackend* b = Backend();
  if (!b || sound < 0) return;
  b->StopSound(sound);
}

void PlatformMessageBox(const char* caption, const char* text) {
  if (KitBackend* b = Backend()) {
    b->ShowMessage(caption, text);
  } else {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
}
