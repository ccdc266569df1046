#include "platform/sdl_canvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

bool IsBlack(KitColor c) {
  return c.r == 0 && c.g == 0 && c.b == 0;
}

// A GL driver that rasterises on the CPU (Mesa's llvmpipe, softpipe, swrast):
// SDL's software renderer fills the same pixels with far less work.
bool RasterisesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER of the renderer's context
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
    if (gl.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

// Alpha of every pixel: all 255, all 0, or mixed.
void ScanAlpha(const SDL_Surface* argb, bool& opaque, bool& invisible) {
  opaque = true;
  invisible = true;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 alpha = row[x] >> 24;
      opaque = opaque && alpha == 255;
      invisible = invisible && alpha == 0;
    }
    if (!opaque && !invisible) return;
  }
}

// Half the size in each direction, each pixel the mean of up to four,
// weighted by their alpha so that clear pixels do not darken the edges.
SDL_Surface* HalveArgb(const SDL_Surface* src) {
  const int w = (src->w + 1) / 2;
  const int h = (src->h + 1) / 2;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst) return nullptr;
  auto at = [src](int x, int y) {
    x = std::min(x, src->w - 1);
    y = std::min(y, src->h - 1);
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                           static_cast<std::ptrdiff_t>(y) * src->pitch)[x];
  };
  for (int y = 0; y < h; ++y) {
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * dst->pitch);
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = 0, r = 0, g = 0, b = 0;
      for (const Uint32 p : {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                             at(2 * x + 1, 2 * y + 1)}) {
        const std::uint32_t pa = p >> 24;
        a += pa;
        r += ((p >> 16) & 0xFF) * pa;
        g += ((p >> 8) & 0xFF) * pa;
        b += (p & 0xFF) * pa;
      }
      if (a == 0) {
        out[x] = 0;
        continue;
      }
      const std::uint32_t half = a / 2;
      out[x] =
          ((a + 2) / 4) << 24 | ((r + half) / a) << 16 | ((g + half) / a) << 8 | ((b + half) / a);
    }
  }
  return dst;
}

}  // namespace

bool SdlCanvas::OpenOffscreen(int width, int height) {
  width_ = width;
  height_ = height;
  software_ = true;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  return renderer_ != nullptr;
}

bool SdlCanvas::OpenInWindow(SDL_Window* window, int width, int height) {
  width_ = width;
  height_ = height;
  window_ = window;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && !*asked) asked = nullptr;
  software_ = asked && std::string_view(asked) == "software";
  if (!software_) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without a GPU, unless a renderer was asked for by name.
    if (renderer_ && !asked && RasterisesOnTheCpu(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) {
    // The window's own pixels, not a texture of another (CPU-rasterised) renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software_ = renderer_ != nullptr;
  }
  if (!renderer_) return false;
  SDL_RenderSetLogicalSize(renderer_, width_, height_);  // scaled with letterboxing
  ChooseTarget();
  return true;
}

std::string SdlCanvas::RendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "none";
  return info.name;
}

void SdlCanvas::WindowPixels(int& w, int& h) {
  // The renderer reports the size of whatever it draws into, which is the
  // screen texture itself while that is bound: ask about the window.
  SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
  if (bound) SDL_SetRenderTarget(renderer_, nullptr);
  w = 0;
  h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (bound) SDL_SetRenderTarget(renderer_, bound);
}

Uint32 SdlCanvas::ScreenFormat() const {
  // A software renderer stretches a texture of the window's own layout
  // straight into the window, and draws into it as into the window at scale
  // 1; any other layout is converted pixel by pixel at every show.
  if (software_) {
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
    if (SDL_BYTESPERPIXEL(windowFormat) == 4 && !SDL_ISPIXELFORMAT_INDEXED(windowFormat)) {
      return windowFormat;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

void SdlCanvas::ChooseTarget() {
  if (!window_) return;
  int outW = 0, outH = 0;
  WindowPixels(outW, outH);
  // A software renderer keeps the window's pixels between presents, so at
  // exactly the screen's size it draws straight into them; otherwise the
  // screen is a texture, scaled when shown.
  const bool direct = software_ && outW == width_ && outH == height_;
  if (direct == direct_ && (direct || target_)) return;
  direct_ = direct;
  if (direct_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    return;
  }
  target_ = SDL_CreateTexture(renderer_, ScreenFormat(), SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  clearPending_ = true;
}

void SdlCanvas::Close() {
  ForgetTurnedCopies(-1);
  for (SDL_Texture* disc : discs_) {
    if (disc) SDL_DestroyTexture(disc);
  }
  discs_.clear();
  for (std::size_t i = 0; i < images_.size(); ++i) FreeImage(static_cast<int>(i));
  images_.clear();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  target_ = nullptr;
  renderer_ = nullptr;
  surface_ = nullptr;
  window_ = nullptr;
  direct_ = false;
}

void SdlCanvas::Clear() {
  ChooseTarget();
  clearPending_ = true;
  screenBlack_ = true;
}

void SdlCanvas::FlushClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

bool SdlCanvas::CoversScreen(int x, int y, int w, int h) const {
  return x <= 0 && y <= 0 && x + w >= width_ && y + h >= height_;
}

bool SdlCanvas::BeginDraw(bool coversScreen, bool black) {
  if (black && screenBlack_) return false;  // black on black changes nothing
  if (coversScreen) {
    clearPending_ = false;
  } else {
    FlushClear();
  }
  if (!black) screenBlack_ = false;
  return true;
}

void SdlCanvas::Show() {
  if (!window_) return;
  FlushClear();
  // Drawn straight into the window, or left there when no screen texture
  // could be made: the window already holds the picture.
  if (direct_ || !target_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  int outW = 0, outH = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // Letterbox bars only where the window's shape differs from the screen's:
  // otherwise the picture covers every pixel of it.
  if (static_cast<long long>(outW) * height_ != static_cast<long long>(outH) * width_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  // A whole multiple of the screen's size repeats each pixel, sharp and at a
  // fraction of the work; any other size is filtered.
  const bool wholeMultiple =
      outW % width_ == 0 && outH % height_ == 0 && outW / width_ == outH / height_;
  SDL_SetTextureScaleMode(target_, wholeMultiple ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  SDL_SetRenderTarget(renderer_, target_);
}

bool SdlCanvas::ReadScreen(SDL_Surface* shot) {
  if (!shot || shot->w != width_ || shot->h != height_) {
    SDL_SetError("the picture is not %d x %d pixels", width_, height_);
    return false;
  }
  FlushClear();
  SDL_RenderFlush(renderer_);
  if (surface_) return SDL_BlitSurface(surface_, nullptr, shot, nullptr) == 0;
  // The screen's pixels: the whole screen texture, or the window's own pixels
  // when drawn straight into them. Anything else would be a picture of
  // another size, and SDL would write it past the end of `shot`.
  SDL_Rect area{0, 0, 0, 0};
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, nullptr, nullptr, &area.w, &area.h);
  } else {
    WindowPixels(area.w, area.h);
  }
  if (area.w != width_ || area.h != height_) {
    SDL_SetError("the screen is drawn at %d x %d pixels, not %d x %d", area.w, area.h, width_,
                 height_);
    return false;
  }
  return SDL_RenderReadPixels(renderer_, &area, shot->format->format, shot->pixels, shot->pitch) ==
         0;
}

int SdlCanvas::LoadImage(std::string_view png) {
  SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* loaded = source ? IMG_LoadPNG_RW(source) : nullptr;
  if (source) SDL_RWclose(source);
  if (!loaded) return -1;
  // One pixel layout for every picture (a colour key becomes clear pixels).
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return -1;
  Image image;
  image.w = picture->w;
  image.h = picture->h;
  ScanAlpha(picture, image.opaque, image.invisible);
  image.texture = SDL_CreateTextureFromSurface(renderer_, picture);
  if (image.texture) MakeShrunkCopies(picture, image);
  SDL_FreeSurface(picture);
  if (!image.texture) return -1;
  images_.push_back(image);
  return static_cast<int>(images_.size()) - 1;
}

void SdlCanvas::MakeShrunkCopies(SDL_Surface* picture, Image& image) {
  // Full-screen pictures and strips are never drawn strongly shrunk.
  if (image.invisible || image.w >= width_ || image.h >= height_) return;
  SDL_Surface* level = picture;
  while (image.shrunkCount < kMaxShrunkCopies && std::min(level->w, level->h) >= 16) {
    SDL_Surface* half = HalveArgb(level);
    if (level != picture) SDL_FreeSurface(level);
    level = half;
    if (!half) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, half);
    if (!texture) break;
    image.shrunk[static_cast<std::size_t>(image.shrunkCount++)] = texture;
  }
  if (level != picture) SDL_FreeSurface(level);
}

void SdlCanvas::FreeImage(int image) {
  if (image < 0 || image >= static_cast<int>(images_.size())) return;
  ForgetTurnedCopies(image);
  Image& slot = images_[static_cast<std::size_t>(image)];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  for (int i = 0; i < slot.shrunkCount; ++i) {
    SDL_DestroyTexture(slot.shrunk[static_cast<std::size_t>(i)]);
  }
  slot = Image{};
}

const SdlCanvas::Image* SdlCanvas::ImageAt(int image) const {
  if (image < 0 || image >= static_cast<int>(images_.size())) return nullptr;
  const Image& slot = images_[static_cast<std::size_t>(image)];
  return slot.texture && !slot.invisible ? &slot : nullptr;
}

KitColor SdlCanvas::Lit(KitColor colour) const {
  auto scale = [](std::uint8_t c, std::uint8_t b) {
    return static_cast<std::uint8_t>(static_cast<int>(c) * static_cast<int>(b) / 255);
  };
  return {scale(colour.r, bright_.r), scale(colour.g, bright_.g), scale(colour.b, bright_.b)};
}

SDL_Texture* SdlCanvas::TextureFor(const Image& image, double targetW, double targetH) {
  // The smallest copy still at least as large as the target: filtering it
  // down averages every pixel instead of skipping most of them.
  SDL_Texture* best = image.texture;
  int w = image.w, h = image.h;
  for (int i = 0; i < image.shrunkCount; ++i) {
    w = (w + 1) / 2;
    h = (h + 1) / 2;
    if (w < targetW || h < targetH) break;
    best = image.shrunk[static_cast<std::size_t>(i)];
  }
  const bool scaled = std::abs(targetW - image.w) > 0.01 || std::abs(targetH - image.h) > 0.01;
  PrepareTexture(best, image.opaque, scaled);
  return best;
}

void SdlCanvas::PrepareTexture(SDL_Texture* texture, bool opaque, bool scaled) {
  // A picture's own alpha channel is always honoured: the flag only chooses
  // colour-key transparency, which PNG pictures with alpha do not need. So an
  // overlay drawn "opaque" still shows the picture beneath its clear parts.
  // Setting a state is only asked for when it changes: some renderers flush
  // their queue of draws on every change.
  const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_BlendMode oldBlend{};
  if (SDL_GetTextureBlendMode(texture, &oldBlend) != 0 || oldBlend != blend) {
    SDL_SetTextureBlendMode(texture, blend);
  }
  Uint8 r = 0, g = 0, b = 0;
  if (SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 || r != bright_.r || g != bright_.g ||
      b != bright_.b) {
    SDL_SetTextureColorMod(texture, bright_.r, bright_.g, bright_.b);
  }
  const SDL_ScaleMode mode = scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode oldMode{};
  if (SDL_GetTextureScaleMode(texture, &oldMode) != 0 || oldMode != mode) {
    SDL_SetTextureScaleMode(texture, mode);
  }
}

void SdlCanvas::DrawImage(int x, int y, int image) {
  const Image* img = ImageAt(image);
  if (!img || !BeginDraw(img->opaque && CoversScreen(x, y, img->w, img->h), IsBlack(bright_))) {
    return;
  }
  const SDL_Rect dst{x, y, img->w, img->h};
  SDL_RenderCopy(renderer_, TextureFor(*img, img->w, img->h), nullptr, &dst);
}

void SdlCanvas::DrawStretched(int x1, int y1, int x2, int y2, int image) {
  const Image* img = ImageAt(image);
  if (!img || x1 == x2 || y1 == y2) return;
  const SDL_Rect dst{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  if (!BeginDraw(img->opaque && CoversScreen(dst.x, dst.y, dst.w, dst.h), IsBlack(bright_))) {
    return;
  }
  // A first corner right of or below the second mirrors the picture.
  int flip = SDL_FLIP_NONE;
  if (x1 > x2) flip |= SDL_FLIP_HORIZONTAL;
  if (y1 > y2) flip |= SDL_FLIP_VERTICAL;
  const bool scaled = dst.w != img->w || dst.h != img->h;
  if (software_ && scaled && !img->opaque) {
    if (SDL_Texture* copy = ScaledCopy(image, dst.w, dst.h, flip)) {
      SDL_SetTextureColorMod(copy, bright_.r, bright_.g, bright_.b);
      SDL_RenderCopy(renderer_, copy, nullptr, &dst);
      return;
    }
  }
  SDL_Texture* texture = TextureFor(*img, dst.w, dst.h);
  if (flip == SDL_FLIP_NONE) {
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
  } else {
    SDL_RenderCopyEx(renderer_, texture, nullptr, &dst, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlCanvas::DrawRotated(int x, int y, double cx, double cy, double scale, double angle,
                            int image, bool mirror) {
  const Image* img = ImageAt(image);
  if (!img || !BeginDraw(false, IsBlack(bright_))) return;
  // The image point (cx, cy) lands on (x, y); mirroring keeps that point.
  const double pivotX = (mirror ? img->w - cx : cx) * scale;
  const double pivotY = cy * scale;
  const SDL_FRect dst{static_cast<float>(x - pivotX), static_cast<float>(y - pivotY),
                      static_cast<float>(img->w * scale), static_cast<float>(img->h * scale)};
  const SDL_FPoint centre{static_cast<float>(pivotX), static_cast<float>(pivotY)};
  int side = 0;
  if (software_) {
    if (SDL_Texture* turned = TurnedCopy(image, dst, centre, angle, mirror, side)) {
      SDL_SetTextureColorMod(turned, bright_.r, bright_.g, bright_.b);
      const SDL_Rect at{x - side / 2, y - side / 2, side, side};
      SDL_RenderCopy(renderer_, turned, nullptr, &at);
      return;
    }
  }
  SDL_Texture* texture = TextureFor(*img, std::abs(dst.w), std::abs(dst.h));
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle * 180.0 / M_PI, &centre,
                    mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

SDL_Texture* SdlCanvas::TurnedCopy(int image, const SDL_FRect& dst, const SDL_FPoint& centre,
                                   double angle, bool mirror, int& side) {
  // The square around the pivot that holds the picture at any angle.
  double reach = 0.0;
  for (const double cornerX : {0.0, static_cast<double>(dst.w)}) {
    for (const double cornerY : {0.0, static_cast<double>(dst.h)}) {
      reach = std::max(reach, std::hypot(cornerX - centre.x, cornerY - centre.y));
    }
  }
  side = 2 * static_cast<int>(std::ceil(reach)) + 2;
  if (side > kMaxTurnedSide) return nullptr;
  const double turns = angle / (2.0 * M_PI);
  int step = static_cast<int>(std::lround((turns - std::floor(turns)) * kTurnSteps)) % kTurnSteps;
  const Image& img = images_[static_cast<std::size_t>(image)];
  SDL_Texture* source = TextureFor(img, dst.w, dst.h);
  auto sixtyFourths = [](float v) { return static_cast<int>(std::lround(v * 64.0f)); };
  const TurnedKey key{image,
                      source,
                      step,
                      sixtyFourths(dst.w),
                      sixtyFourths(dst.h),
                      sixtyFourths(centre.x),
                      sixtyFourths(centre.y),
                      mirror};
  if (auto found = turned_.find(key); found != turned_.end()) return found->second;
  if (turned_.size() >= kMaxTurnedCopies) ForgetTurnedCopies(-1);

  const SDL_FRect local{static_cast<float>(side / 2) - centre.x,
                        static_cast<float>(side / 2) - centre.y, dst.w, dst.h};
  SDL_Texture* copy = RenderCopyOf(source, side, side, local, step * 360.0 / kTurnSteps, &centre,
                                   mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  if (!copy) return nullptr;
  turned_.emplace(key, copy);
  return copy;
}

SDL_Texture* SdlCanvas::ScaledCopy(int image, int w, int h, int flip) {
  if (w > kMaxTurnedSide || h > kMaxTurnedSide) return nullptr;
  const Image& img = images_[static_cast<std::size_t>(image)];
  SDL_Texture* source = TextureFor(img, w, h);
  const TurnedKey key{image, source, -1 - flip, w, h, 0, 0, false};
  if (auto found = turned_.find(key); found != turned_.end()) return found->second;
  if (turned_.size() >= kMaxTurnedCopies) ForgetTurnedCopies(-1);
  const SDL_FRect all{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
  SDL_Texture* copy = RenderCopyOf(source, w, h, all, 0.0, nullptr, flip);
  if (copy) turned_.emplace(key, copy);
  return copy;
}

SDL_Texture* SdlCanvas::RenderCopyOf(SDL_Texture* source, int w, int h, const SDL_FRect& where,
                                     double degrees, const SDL_FPoint* centre, int flip) {
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The picture's own colours and alpha; brightness and blending come when
  // the copy is drawn.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_RenderCopyExF(renderer_, source, nullptr, &where, degrees, centre,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetRenderTarget(renderer_, screen);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  return copy;
}

void SdlCanvas::ForgetTurnedCopies(int image) {
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (image >= 0 && std::get<0>(it->first) != image) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second);
    it = turned_.erase(it);
  }
}

void SdlCanvas::SetDrawColor(KitColor colour) {
  const KitColor lit = Lit(colour);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, lit.r, lit.g, lit.b, 255);
}

void SdlCanvas::FillBox(int x1, int y1, int x2, int y2, KitColor colour, bool fill) {
  const SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  if (!BeginDraw(fill && CoversScreen(rect.x, rect.y, rect.w, rect.h), IsBlack(Lit(colour)))) {
    return;
  }
  SetDrawColor(colour);
  if (fill) {
    SDL_RenderFillRect(renderer_, &rect);
  } else {
    SDL_RenderDrawRect(renderer_, &rect);
  }
}

void SdlCanvas::DrawCircle(int x, int y, int radius, KitColor colour, bool fill) {
  if (radius < 0 || !BeginDraw(false, IsBlack(Lit(colour)))) return;
  SetDrawColor(colour);
  if (fill) {
    FillDisc(x, y, radius, colour);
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

double SdlCanvas::DiscCoverage(int dx, int dy, int radius) {
  // Pixels whose centre lies within radius - 1/2 are solid; a ring one pixel
  // wide around them is covered in part, by how far its centre lies inside
  // radius + 1/2. The edge is round at every angle.
  const double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
  return radius + 0.5 - std::sqrt(squared);
}

int SdlCanvas::EdgeLevel(double coverage) {
  return std::clamp(static_cast<int>(coverage * kEdgeLevels), 0, kEdgeLevels - 1);
}

Uint8 SdlCanvas::EdgeAlpha(int level) {
  return static_cast<Uint8>((2 * level + 1) * 255 / (2 * kEdgeLevels));
}

Uint8 SdlCanvas::DiscAlpha(int dx, int dy, int radius) {
  const double coverage = DiscCoverage(dx, dy, radius);
  if (coverage >= 1.0 || (radius == 0 && dx == 0 && dy == 0)) return 255;
  if (coverage <= 0.0) return 0;
  return EdgeAlpha(EdgeLevel(coverage));
}

SDL_Texture* SdlCanvas::KeptDisc(int radius) {
  if (radius > kMaxKeptDiscRadius) return nullptr;
  if (discs_.size() <= static_cast<std::size_t>(radius)) {
    discs_.resize(static_cast<std::size_t>(radius) + 1, nullptr);
  }
  SDL_Texture*& disc = discs_[static_cast<std::size_t>(radius)];
  if (disc) return disc;
  const int side = 2 * radius + 3;
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!white) return nullptr;
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(white->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * white->pitch);
    for (int x = 0; x < side; ++x) {
      row[x] =
          static_cast<Uint32>(DiscAlpha(x - radius - 1, y - radius - 1, radius)) << 24 | 0xFFFFFFu;
    }
  }
  disc = SDL_CreateTextureFromSurface(renderer_, white);
  SDL_FreeSurface(white);
  if (disc) SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
  return disc;
}

void SdlCanvas::FillDisc(int x, int y, int radius, KitColor colour) {
  const KitColor lit = Lit(colour);
  if (SDL_Texture* disc = KeptDisc(radius)) {
    SDL_SetTextureColorMod(disc, lit.r, lit.g, lit.b);
    const SDL_Rect at{x - radius - 1, y - radius - 1, 2 * radius + 3, 2 * radius + 3};
    SDL_RenderCopy(renderer_, disc, nullptr, &at);
    return;
  }
  // Larger discs: solid spans and blended edge points, of the same coverage.
  const double r = radius;
  const double inner = std::max(0.0, r - 0.5);
  const double outer = r + 0.5;
  std::vector<SDL_Rect>& solid = discRows_;
  auto& edge = discEdge_;
  solid.clear();
  for (auto& points : edge) points.clear();
  for (int dy = -radius; dy <= radius; ++dy) {
    const double dy2 = static_cast<double>(dy) * dy;
    const int solidHalf =
        dy2 <= inner * inner ? static_cast<int>(std::floor(std::sqrt(inner * inner - dy2))) : -1;
    if (solidHalf >= 0) solid.push_back(SDL_Rect{x - solidHalf, y + dy, solidHalf * 2 + 1, 1});
    const int outerHalf = static_cast<int>(std::floor(std::sqrt(outer * outer - dy2)));
    for (int dx = solidHalf + 1; dx <= outerHalf; ++dx) {
      const double coverage = DiscCoverage(dx, dy, radius);
      if (coverage <= 0.0) continue;
      const int level = EdgeLevel(coverage);
      edge[static_cast<std::size_t>(level)].push_back(SDL_Point{x + dx, y + dy});
      if (dx != 0) edge[static_cast<std::size_t>(level)].push_back(SDL_Point{x - dx, y + dy});
    }
  }
  if (!solid.empty()) SDL_RenderFillRects(renderer_, solid.data(), static_cast<int>(solid.size()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (int level = 0; level < kEdgeLevels; ++level) {
    const auto& points = edge[static_cast<std::size_t>(level)];
    if (points.empty()) continue;
    SDL_SetRenderDrawColor(renderer_, lit.r, lit.g, lit.b, EdgeAlpha(level));
    SDL_RenderDrawPoints(renderer_, points.data(), static_cast<int>(points.size()));
  }
}
