// The game's only door to the machine: window, clock, input, drawing and sound.
// Every call forwards to the active KitBackend (a real SDL window, the headless
// runner, or a recording kit in tests).
#pragma once

#include <cstdint>

// The game's screen, before KitInit; the window always opens windowed and
// draws 32-bit colour at 60 frames a second.
void KitSetScreenMode(int width, int height);
int KitInit();
void KitEnd();
int KitPumpMessages();
void KitClear();
void KitPresent();
// The frame clock in milliseconds, wrapping.
unsigned KitNowMs();
int KitRandom(int n);
int KitKeyDown(int scanCode);
// The keyboard and the first pad read together: the pad bits below.
int KitPadState();
unsigned KitRgb(int r, int g, int b);
int KitLoadImage(const char* path);
int KitShowImageFile(int x, int y, const char* path, int trans);
void KitDrawImage(int x, int y, int image, int trans);
void KitDrawStretched(int x1, int y1, int x2, int y2, int image, int trans);
void KitDrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                    int trans, int mirror);
void KitFillBox(int x1, int y1, int x2, int y2, unsigned colour, int fill);
void KitDrawCircle(int x, int y, int radius, unsigned colour, int fill);
void KitSetBright(int r, int g, int b);
int KitLoadSound(const char* path, int buffers);
// Plays from the start, once or looping.
void KitPlaySound(int sound, int mode);
void KitStopSound(int sound);

// DirectInput scan codes of the keys the game reads.
namespace dik {
constexpr int kEscape = 0x01;
constexpr int kQ = 0x10;
constexpr int kW = 0x11;
constexpr int kA = 0x1E;
constexpr int kS = 0x1F;
constexpr int kD = 0x20;
constexpr int kLeftShift = 0x2A;
constexpr int kZ = 0x2C;
constexpr int kX = 0x2D;
constexpr int kC = 0x2E;
constexpr int kSpace = 0x39;
constexpr int kNumpad8 = 0x48;
constexpr int kNumpad4 = 0x4B;
constexpr int kNumpad6 = 0x4D;
constexpr int kNumpad2 = 0x50;
constexpr int kUp = 0xC8;
constexpr int kLeft = 0xCB;
constexpr int kRight = 0xCD;
constexpr int kDown = 0xD0;
}  // namespace dik

// Bits of KitPadState.
namespace pad {
constexpr int kDown = 1;
constexpr int kLeft = 2;
constexpr int kRight = 4;
constexpr int kUp = 8;
constexpr int kShot = 16;  // Z or the pad's first button
constexpr int kBomb = 32;  // X or the pad's second button
constexpr int kC = 64;
constexpr int kA = 128;
constexpr int kS = 256;
constexpr int kD = 512;
constexpr int kQ = 1024;
constexpr int kW = 2048;
constexpr int kEscape = 4096;
constexpr int kSpace = 8192;
}  // namespace pad

// KitPlaySound modes.
constexpr int kPlayOnce = 1;
constexpr int kPlayLoop = 3;
