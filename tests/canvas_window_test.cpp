// The canvas in a window of any size (SDL's off-screen video driver, so no
// display is needed): the screen is drawn at 1024 x 768 the same way every
// frame and read back at that size whatever the window's size, and its
// picture is the headless canvas's picture of the same draws.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_canvas.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A picture that changes every frame: a background covering the screen, a
// box moving right and a disc moving down.
void DrawFrame(SdlCanvas& canvas, int frame) {
  canvas.Clear();
  canvas.FillBox(0, 0, kWidth, kHeight, KitColor{20, 40, 60}, true);
  canvas.FillBox(100 + frame * 37, 200, 300 + frame * 37, 330, KitColor{250, 120, 10}, true);
  canvas.DrawCircle(500, 400 + frame * 11, 30, KitColor{10, 200, 90}, true);
}

SDL_Surface* NewShot(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
}

std::vector<Uint8> Rows(const SDL_Surface* shot) {
  std::vector<Uint8> rows;
  const auto* pixels = static_cast<const Uint8*>(shot->pixels);
  for (int y = 0; y < shot->h; ++y) {
    const Uint8* row = pixels + static_cast<std::ptrdiff_t>(y) * shot->pitch;
    rows.insert(rows.end(), row, row + shot->w * 3);
  }
  return rows;
}

class CanvasWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

TEST_F(CanvasWindow, EveryWindowSizeShowsAndReadsTheHeadlessPictureEveryFrame) {
  SdlCanvas headless;
  ASSERT_TRUE(headless.OpenOffscreen(kWidth, kHeight)) << SDL_GetError();
  struct Size {
    int w;
    int h;
  };
  // The game's own size, a whole and a fractional multiple, a full screen of
  // another shape (letterboxed) and a window smaller than the screen.
  const Size sizes[] = {{1024, 768}, {2048, 1536}, {1536, 1152}, {2560, 1600}, {800, 600}};
  for (const Size size : sizes) {
    SCOPED_TRACE(testing::Message() << "window " << size.w << " x " << size.h);
    SDL_Window* window = SDL_CreateWindow("canvas", 0, 0, size.w, size.h, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
      SdlCanvas canvas;
      ASSERT_TRUE(canvas.OpenInWindow(window, kWidth, kHeight)) << SDL_GetError();
      for (int frame = 0; frame < 4; ++frame) {
        DrawFrame(canvas, frame);
        DrawFrame(headless, frame);
        SDL_Surface* shot = NewShot(kWidth, kHeight);
        SDL_Surface* expected = NewShot(kWidth, kHeight);
        ASSERT_TRUE(shot && expected);
        EXPECT_TRUE(canvas.ReadScreen(shot)) << "frame " << frame << ": " << SDL_GetError();
        ASSERT_TRUE(headless.ReadScreen(expected)) << SDL_GetError();
        EXPECT_TRUE(Rows(shot) == Rows(expected)) << "frame " << frame;
        SDL_FreeSurface(shot);
        SDL_FreeSurface(expected);
        canvas.Show();
      }
    }
    SDL_DestroyWindow(window);
  }
}

TEST_F(CanvasWindow, APictureOfAnotherSizeIsRefusedNotWrittenPast) {
  SDL_Window* window = SDL_CreateWindow("canvas", 0, 0, 2048, 1536, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    SdlCanvas canvas;
    ASSERT_TRUE(canvas.OpenInWindow(window, kWidth, kHeight)) << SDL_GetError();
    DrawFrame(canvas, 0);
    for (const int w : {512, 2048}) {
      SDL_Surface* shot = NewShot(w, w * 3 / 4);
      ASSERT_NE(shot, nullptr);
      std::memset(shot->pixels, 0xAB, static_cast<std::size_t>(shot->pitch) * shot->h);
      EXPECT_FALSE(canvas.ReadScreen(shot)) << w << " wide";
      const std::vector<Uint8> untouched(static_cast<std::size_t>(w) * 3 * (w * 3 / 4), 0xAB);
      EXPECT_TRUE(Rows(shot) == untouched) << w << " wide";
      SDL_FreeSurface(shot);
    }
  }
  SDL_DestroyWindow(window);
}
