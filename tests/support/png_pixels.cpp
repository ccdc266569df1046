/*
 * Loads a picture through SDL_image, converts it to RGBA byte order and copies it out; a failure
 * at either step gives an empty picture.
 */
#include "support/png_pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "support/sdl_surface.h"

namespace {}  // namespace

PngPixels ReadPngPixels(const std::string& path) {
  const Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) return {};
  const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return {};
  PngPixels pixels;
  pixels.width = rgba->w;
  pixels.height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  pixels.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because SDL may pad them: pitch is the distance between rows in
    // the surface, rowBytes the packed length.
    std::memcpy(pixels.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                rowBytes);
  }
  return pixels;
}
