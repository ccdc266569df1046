// The built sprites keep a margin: a shape that touches the outermost row or
// column of its picture has been cut at the canvas edge (a hat tip, a wing,
// a spike or a flame that stops in a straight line on screen).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/catalog.h"
#include "support/built_media.h"
#include "support/sdl_surface.h"

namespace {

// Pictures that fill the screen, a band of it or a bar, and are meant to
// reach their edges: full-screen pages and title backgrounds, the display
// band, the scrolling strips and the gauge fill (a name or a name start).
constexpr std::array<std::string_view, 10> kEdgeToEdge = {
    "media\\Images\\TITLE\\TitleImage", "media\\Images\\OP\\OP_1.png",
    "media\\Images\\OP\\OP_2.png",      "media\\Images\\OP\\OP_3.png",
    "media\\Images\\ED\\ED_1.png",      "media\\Images\\ED\\ED_2.png",
    "media\\Images\\ED\\ED_3.png",      "media\\Images\\MAIN\\titleback.png",
    "media\\Images\\MAIN\\clistal_",    "media\\Images\\MAIN\\cpgage_main.png",
};

bool ReachesItsEdges(std::string_view picture) {
  return std::any_of(kEdgeToEdge.begin(), kEdgeToEdge.end(),
                     [picture](std::string_view start) { return picture.starts_with(start); });
}

std::vector<std::string> Sprites() {
  std::vector<std::string> sprites;
  for (const std::string& file : catalog::FilesInLoadOrder()) {
    if (file.ends_with(".png") && !ReachesItsEdges(file)) sprites.push_back(file);
  }
  return sprites;
}

Surface LoadRgba(const std::string& gamePath) {
  Surface loaded(IMG_Load(BuiltMediaPath(gamePath).c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The most opaque pixel on the outermost rows and columns.
int BorderAlpha(const SDL_Surface& rgba) {
  const auto alphaAt = [&rgba](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba.pixels) + y * rgba.pitch;
    return static_cast<int>(row[x * 4 + 3]);
  };
  int most = 0;
  for (int x = 0; x < rgba.w; ++x) most = std::max({most, alphaAt(x, 0), alphaAt(x, rgba.h - 1)});
  for (int y = 0; y < rgba.h; ++y) most = std::max({most, alphaAt(0, y), alphaAt(rgba.w - 1, y)});
  return most;
}

}  // namespace

TEST(MediaSpriteEdges, NoSpriteIsCutAtItsCanvasEdge) {
  const std::vector<std::string> sprites = Sprites();
  ASSERT_FALSE(sprites.empty()) << "the catalog's sprites were expected";
  for (const std::string& sprite : sprites) {
    const Surface rgba = LoadRgba(sprite);
    ASSERT_NE(rgba, nullptr) << sprite << ": " << IMG_GetError();
    EXPECT_EQ(BorderAlpha(*rgba), 0)
        << sprite << " has opaque pixels on its outermost row or column";
  }
}

// The exceptions are the pictures that really fill their edges; a sprite that
// fell among them by a too-wide name start would never be checked.
TEST(MediaSpriteEdges, OnlyFullScreenBandAndStripPicturesAreExcepted) {
  std::vector<std::string> excepted;
  for (const std::string& file : catalog::FilesInLoadOrder()) {
    if (file.ends_with(".png") && ReachesItsEdges(file)) excepted.push_back(file);
  }
  const std::vector<std::string> expected = {
      "media\\Images\\TITLE\\TitleImageover.png",
      "media\\Images\\TITLE\\TitleImage.png",
      "media\\Images\\OP\\OP_1.png",
      "media\\Images\\OP\\OP_2.png",
      "media\\Images\\OP\\OP_3.png",
      "media\\Images\\ED\\ED_1.png",
      "media\\Images\\ED\\ED_2.png",
      "media\\Images\\ED\\ED_3.png",
      "media\\Images\\MAIN\\titleback.png",
      "media\\Images\\MAIN\\cpgage_main.png",
      "media\\Images\\MAIN\\clistal_1.png",
      "media\\Images\\MAIN\\clistal_2.png",
      "media\\Images\\MAIN\\clistal_3.png",
      "media\\Images\\MAIN\\clistal_4.png",
      "media\\Images\\MAIN\\clistal_5.png",
  };
  std::vector<std::string> sortedExcepted = excepted;
  std::vector<std::string> sortedExpected = expected;
  std::sort(sortedExcepted.begin(), sortedExcepted.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(sortedExcepted, sortedExpected);
}
