// The screen the game draws on, over an SDL renderer: pictures, boxes,
// circles and the brightness. Shown in a window, or kept off-screen for the
// headless runner's screenshots.
//
// It fills no pixel that cannot be seen: a clear that the next draw covers
// with opaque pixels is dropped, pictures without a visible pixel and black
// draws on a still black screen are skipped, opaque pictures are copied
// without blending, and only scaled draws are filtered.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/kit_backend.h"

class SdlCanvas {
 public:
  SdlCanvas() = default;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;
  ~SdlCanvas() { Close(); }

  // An off-screen software screen (the headless runner).
  bool OpenOffscreen(int width, int height);
  // A renderer for the window; the screen keeps the logical size, letterboxed.
  bool OpenInWindow(SDL_Window* window, int width, int height);
  void Close();
  SDL_Renderer* Renderer() const { return renderer_; }
  // The renderer in use, e.g. "software" or "opengl".
  std::string RendererName() const;

  void Clear();
  // Carries out a clear still pending, so that the renderer holds the
  // finished picture (for reading it back).
  void Finish() { FlushClear(); }
  // Window only: puts the finished screen on the display. Showing again
  // without drawing shows the same picture.
  void Show();
  // Copies the screen as it is now into `shot`, a surface of the screen's
  // size; false with SDL's reason.
  bool ReadScreen(SDL_Surface* shot);

  // Decodes a PNG already read into memory (and checked); -1 with SDL's
  // reason when it cannot be decoded.
  int LoadImage(std::string_view png);
  void FreeImage(int image);
  void DrawImage(int x, int y, int image);
  void DrawStretched(int x1, int y1, int x2, int y2, int image);
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                   bool mirror);
  void FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill);
  void DrawCircle(int x, int y, int radius, KitColor colour, bool fill);
  void SetBright(KitColor bright) { bright_ = bright; }

 private:
  // Pre-shrunk copies of a picture: halves, quarters, ... down to 8 pixels.
  static constexpr int kMaxShrunkCopies = 6;
  // Steps of coverage on a disc's antialiased edge.
  static constexpr int kEdgeLevels = 8;
  // The software renderer turns or scales a picture by making a new copy at
  // every draw. Small turned or scaled pictures (bullets by the thousand) are
  // kept as copies instead, turned at this many angles a full turn.
  static constexpr int kTurnSteps = 128;
  static constexpr int kMaxTurnedSide = 128;
  static constexpr std::size_t kMaxTurnedCopies = 4096;
  // Filled discs up to this radius are drawn from a kept white disc of
  // their size, tinted: one copy instead of a span a row and edge points.
  static constexpr int kMaxKeptDiscRadius = 48;

  struct Image {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    bool opaque = false;     // every pixel opaque: copied without blending
    bool invisible = false;  // no pixel visible: never drawn
    std::array<SDL_Texture*, kMaxShrunkCopies> shrunk{};
    int shrunkCount = 0;
  };

  const Image* ImageAt(int image) const;
  void MakeShrunkCopies(SDL_Surface* picture, Image& image);
  // The copy to draw at a target size of w x h pixels, ready to draw.
  SDL_Texture* TextureFor(const Image& image, double targetW, double targetH);
  void PrepareTexture(SDL_Texture* texture, bool opaque, bool scaled);
  void SetDrawColor(KitColor colour);
  void FillDisc(int x, int y, int radius, KitColor colour);
  // How far pixel (dx, dy) from a disc's centre lies inside the disc's
  // antialiased edge: 1 or more solid, 0 or less outside.
  static double DiscCoverage(int dx, int dy, int radius);
  // The step of a partly covered edge pixel, and that step's alpha.
  static int EdgeLevel(double coverage);
  static Uint8 EdgeAlpha(int level);
  // The alpha of pixel (dx, dy) of a disc, 0 to 255.
  static Uint8 DiscAlpha(int dx, int dy, int radius);
  SDL_Texture* KeptDisc(int radius);
  // Image, copy, angle step, size and pivot in 1/64 pixel, mirrored.
  using TurnedKey = std::tuple<int, SDL_Texture*, int, int, int, int, int, bool>;
  // A kept turned copy of side x side pixels with the pivot at its centre,
  // or nullptr when the picture is too large to keep.
  SDL_Texture* TurnedCopy(int image, const SDL_FRect& dst, const SDL_FPoint& centre, double angle,
                          bool mirror, int& side);
  // A kept copy at exactly w x h pixels (flipped as asked), or nullptr.
  SDL_Texture* ScaledCopy(int image, int w, int h, int flip);
  // The copy rendered from `source` into a new clear texture of w x h.
  SDL_Texture* RenderCopyOf(SDL_Texture* source, int w, int h, const SDL_FRect& where,
                            double degrees, const SDL_FPoint* centre, int flip);
  void ForgetTurnedCopies(int image);
  KitColor Lit(KitColor colour) const;
  // Before a draw: whether it can be skipped, and the pending clear done
  // unless this draw covers the whole screen with opaque pixels.
  bool BeginDraw(bool coversScreen, bool black);
  bool CoversScreen(int x, int y, int w, int h) const;
  void FlushClear();
  // Window: whether the logical screen is drawn straight into the window
  // (a software renderer at exactly the window's size) or into a texture.
  void ChooseTarget();
  // The window's size in pixels, whatever the renderer draws into now.
  void WindowPixels(int& w, int& h);
  // The pixel layout of the screen texture.
  Uint32 ScreenFormat() const;

  int width_ = 1024;
  int height_ = 768;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;   // window: the logical screen, when scaled
  SDL_Surface* surface_ = nullptr;  // headless: the software renderer's screen
  bool software_ = false;
  bool direct_ = false;  // drawing straight into the window
  std::vector<Image> images_;
  std::map<TurnedKey, SDL_Texture*> turned_;
  std::vector<SDL_Texture*> discs_;  // by radius
  // Kept between discs, so that hundreds of particles allocate nothing.
  std::vector<SDL_Rect> discRows_;
  std::array<std::vector<SDL_Point>, kEdgeLevels> discEdge_;
  KitColor bright_{255, 255, 255};
  bool clearPending_ = false;
  bool screenBlack_ = true;  // nothing but black drawn since the last clear
};
