#include "platform/sdl_canvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

bool SdlCanvas::OpenOffscreen(int width, int height) {
  width_ = width;
  height_ = height;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  return renderer_ != nullptr;
}

bool SdlCanvas::OpenInWindow(SDL_Window* window, int width, int height) {
  width_ = width;
  height_ = height;
  window_ = window;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  SDL_RenderSetLogicalSize(renderer_, width_, height_);  // scaled with letterboxing
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                              height_);
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  return true;
}

void SdlCanvas::Close() {
  for (Image& image : images_) {
    if (image.texture) SDL_DestroyTexture(image.texture);
  }
  images_.clear();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  target_ = nullptr;
  renderer_ = nullptr;
  surface_ = nullptr;
  window_ = nullptr;
}

void SdlCanvas::Clear() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlCanvas::Show() {
  if (!window_) return;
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
}

bool SdlCanvas::SaveScreenshot(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) return false;
  bool ok = false;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    ok = SDL_BlitSurface(surface_, nullptr, shot, nullptr) == 0;
  } else {
    SDL_RenderFlush(renderer_);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                              shot->pitch) == 0;
  }
  ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
  SDL_FreeSurface(shot);
  return ok;
}

int SdlCanvas::LoadImage(const std::string& hostPath) {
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

void SdlCanvas::FreeImage(int image) {
  if (image < 0 || image >= static_cast<int>(images_.size())) return;
  Image& slot = images_[static_cast<std::size_t>(image)];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = Image{};
}

const SdlCanvas::Image* SdlCanvas::ImageAt(int image) const {
  if (image < 0 || image >= static_cast<int>(images_.size())) return nullptr;
  const Image& slot = images_[static_cast<std::size_t>(image)];
  return slot.texture ? &slot : nullptr;
}

void SdlCanvas::PrepareTexture(const Image& image) {
  // A picture's own alpha channel is always honoured: the flag only chooses
  // colour-key transparency, which PNG pictures with alpha do not need. So an
  // overlay drawn "opaque" still shows the picture beneath its clear parts.
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(image.texture, bright_.r, bright_.g, bright_.b);
}

void SdlCanvas::DrawImage(int x, int y, int image) {
  const Image* img = ImageAt(image);
  if (!img) return;
  PrepareTexture(*img);
  const SDL_Rect dst{x, y, img->w, img->h};
  SDL_RenderCopy(renderer_, img->texture, nullptr, &dst);
}

void SdlCanvas::DrawStretched(int x1, int y1, int x2, int y2, int image) {
  const Image* img = ImageAt(image);
  if (!img || x1 == x2 || y1 == y2) return;
  PrepareTexture(*img);
  // A first corner right of or below the second mirrors the picture.
  int flip = SDL_FLIP_NONE;
  if (x1 > x2) flip |= SDL_FLIP_HORIZONTAL;
  if (y1 > y2) flip |= SDL_FLIP_VERTICAL;
  const SDL_Rect dst{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  SDL_RenderCopyEx(renderer_, img->texture, nullptr, &dst, 0.0, nullptr,
                   static_cast<SDL_RendererFlip>(flip));
}

void SdlCanvas::DrawRotated(int x, int y, double cx, double cy, double scale, double angle,
                            int image, bool mirror) {
  const Image* img = ImageAt(image);
  if (!img) return;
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

void SdlCanvas::SetDrawColour(KitColour colour) {
  auto scale = [](std::uint8_t c, std::uint8_t b) {
    return static_cast<Uint8>(static_cast<int>(c) * static_cast<int>(b) / 255);
  };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, scale(colour.r, bright_.r), scale(colour.g, bright_.g),
                         scale(colour.b, bright_.b), 255);
}

void SdlCanvas::FillBox(int x1, int y1, int x2, int y2, KitColour colour, bool fill) {
  SetDrawColour(colour);
  const SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  if (fill) {
    SDL_RenderFillRect(renderer_, &rect);
  } else {
    SDL_RenderDrawRect(renderer_, &rect);
  }
}

void SdlCanvas::DrawCircle(int x, int y, int radius, KitColour colour, bool fill) {
  if (radius < 0) return;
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
