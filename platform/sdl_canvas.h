// The screen the game draws on, over an SDL renderer: pictures, boxes,
// circles and the brightness. Shown in a window, or kept off-screen for the
// headless runner's screenshots.
#pragma once

#include <SDL2/SDL.h>

#include <string>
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

  void Clear();
  // Window only: puts the finished screen on the display.
  void Show();
  // Writes the screen as it is now to a PNG file; false with SDL's reason.
  bool SaveScreenshot(const std::string& path);

  int LoadImage(const std::string& hostPath);
  void FreeImage(int image);
  void DrawImage(int x, int y, int image);
  void DrawStretched(int x1, int y1, int x2, int y2, int image);
  void DrawRotated(int x, int y, double cx, double cy, double scale, double angle, int image,
                   bool mirror);
  void FillBox(int x1, int y1, int x2, int y2, KitColour colour, bool fill);
  void DrawCircle(int x, int y, int radius, KitColour colour, bool fill);
  void SetBright(KitColour bright) { bright_ = bright; }

 private:
  struct Image {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };

  const Image* ImageAt(int image) const;
  void PrepareTexture(const Image& image);
  void SetDrawColour(KitColour colour);

  int width_ = 1024;
  int height_ = 768;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;   // window: the logical screen, kept between presents
  SDL_Surface* surface_ = nullptr;  // headless: the software renderer's screen
  std::vector<Image> images_;
  KitColour bright_{255, 255, 255};
};
