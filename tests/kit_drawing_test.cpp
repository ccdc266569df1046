// The SDL kit's drawing rules, checked on the pixels of a headless screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "support/fixture_media.h"

namespace {

struct Rgb {
  int r, g, b;
};

class KitDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ScratchDir("kit-drawing");
    WriteTwoColorPng(dir_ + "/media/two.png", 20, 10, 0xFF0000, 0x0000FF);  // red | blue
    SdlKitConfig config;
    config.run.screenshots[1] = dir_ + "/shot.png";
    backend_ = MakeHeadlessKit(std::move(config));
    KitUseBackend(backend_.get(), 1);
    KitSetMediaRoot(dir_);
    KitSetScreenMode(1024, 768);
    ASSERT_EQ(KitInit(), 0);
    image_ = KitLoadImage("media\\two.png");
    ASSERT_GE(image_, 0);
    KitClear();
  }

  void TearDown() override {
    KitEnd();
    KitUseBackend(nullptr, 1);
    if (shot_) SDL_FreeSurface(shot_);
  }

  // Presents the frame and reads back its screenshot.
  void Shoot() {
    KitPresent();
    shot_ = IMG_Load((dir_ + "/shot.png").c_str());
    ASSERT_NE(shot_, nullptr);
    ASSERT_EQ(shot_->w, 1024);
    ASSERT_EQ(shot_->h, 768);
  }

  Rgb At(int x, int y) const {
    Uint8 r = 0, g = 0, b = 0;
    const int bpp = shot_->format->BytesPerPixel;
    Uint32 pixel = 0;
    const auto* p = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch + x * bpp;
    SDL_memcpy(&pixel, p, static_cast<std::size_t>(bpp));
    SDL_GetRGB(pixel, shot_->format, &r, &g, &b);
    return {r, g, b};
  }

  std::string dir_;
  std::unique_ptr<KitBackend> backend_;
  int image_ = -1;
  SDL_Surface* shot_ = nullptr;
};

// Writes a w x h PNG whose pixel (x, y) is pixel(x, y), 0xAARRGGBB.
void WritePng(const std::string& path, int w, int h, const std::function<Uint32(int, int)>& pixel) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
  }
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

bool IsRed(Rgb c) {
  return c.r > 200 && c.g < 40 && c.b < 40;
}
bool IsBlue(Rgb c) {
  return c.b > 200 && c.r < 40 && c.g < 40;
}

}  // namespace

TEST_F(KitDrawingTest, StretchedPictureMirrorsWhenTheCornersSwap) {
  KitDrawStretched(0, 0, 200, 100, image_, 0);      // as drawn
  KitDrawStretched(400, 200, 200, 300, image_, 0);  // first corner right: mirrored sideways
  KitDrawStretched(500, 400, 700, 300, image_, 0);  // first corner below: upside down only
  ASSERT_NO_FATAL_FAILURE(Shoot());
  EXPECT_TRUE(IsRed(At(20, 50)));
  EXPECT_TRUE(IsBlue(At(180, 50)));
  EXPECT_TRUE(IsBlue(At(220, 250)));
  EXPECT_TRUE(IsRed(At(380, 250)));
  EXPECT_TRUE(IsRed(At(520, 350)));
  EXPECT_TRUE(IsBlue(At(680, 350)));
}

TEST_F(KitDrawingTest, RotatedPictureTurnsAboutTheImagePointAndCanMirror) {
  // Image point (0, 5), the left edge's middle, lands on (300, 300); scale 10 and
  // half a turn put the picture to the left of that point, red nearest to it.
  KitDrawRotated(300, 300, 0.0, 5.0, 10.0, 3.1415926535, image_, 0, 0);
  // Mirrored, unturned, about the same image point: red still nearest the point,
  // but now on the far side (the point stays on the image's left edge).
  KitDrawRotated(600, 600, 0.0, 5.0, 10.0, 0.0, image_, 0, 1);
  ASSERT_NO_FATAL_FAILURE(Shoot());
  EXPECT_TRUE(IsRed(At(280, 300)));
  EXPECT_TRUE(IsBlue(At(120, 300)));
  EXPECT_TRUE(IsRed(At(580, 600)));
  EXPECT_TRUE(IsBlue(At(420, 600)));
}

TEST_F(KitDrawingTest, BrightnessScalesPicturesBoxesAndCircles) {
  KitSetBright(128, 255, 255);
  KitDrawStretched(0, 0, 200, 100, image_, 0);
  KitFillBox(300, 0, 400, 100, KitRgb(200, 200, 200), 1);
  KitDrawCircle(600, 50, 20, KitRgb(255, 255, 255), 1);
  KitDrawCircle(800, 50, -3, KitRgb(255, 255, 255), 1);  // nothing
  KitSetBright(255, 255, 255);
  KitFillBox(900, 0, 1000, 100, KitRgb(0, 255, 0), 0);  // outline only
  ASSERT_NO_FATAL_FAILURE(Shoot());
  EXPECT_NEAR(At(20, 50).r, 128, 2);
  const Rgb box = At(350, 50);
  EXPECT_NEAR(box.r, 100, 2);
  EXPECT_NEAR(box.g, 200, 2);
  const Rgb circle = At(600, 50);
  EXPECT_NEAR(circle.r, 128, 2);
  EXPECT_EQ(circle.g, 255);
  EXPECT_EQ(At(600, 75).g, 0);  // outside the radius
  EXPECT_EQ(At(800, 50).g, 0);
  EXPECT_EQ(At(900, 50).g, 255);
  EXPECT_EQ(At(950, 50).g, 0);  // the outline's inside stays clear
}

TEST_F(KitDrawingTest, FilledDiscHasARoundSoftEdgeWithoutSpikes) {
  constexpr int kX = 500, kY = 400, kR = 20;
  KitDrawCircle(kX, kY, kR, KitRgb(255, 255, 255), 1);
  ASSERT_NO_FATAL_FAILURE(Shoot());
  // The four compass points lie on the edge: half covered, all alike. A disc
  // made of whole pixels puts a one-pixel spike there instead.
  const int east = At(kX + kR, kY).g;
  EXPECT_GT(east, 60);
  EXPECT_LT(east, 200);
  EXPECT_EQ(At(kX - kR, kY).g, east);
  EXPECT_EQ(At(kX, kY - kR).g, east);
  EXPECT_EQ(At(kX, kY + kR).g, east);
  for (int y = kY - kR - 2; y <= kY + kR + 2; ++y) {
    for (int x = kX - kR - 2; x <= kX + kR + 2; ++x) {
      const double d = std::hypot(x - kX, y - kY);
      const int g = At(x, y).g;
      if (d <= kR - 1) {
        ASSERT_EQ(g, 255) << x << "," << y;
      } else if (d >= kR + 1) {
        ASSERT_EQ(g, 0) << x << "," << y;
      } else if (d > kR - 0.3 && d < kR + 0.3) {
        ASSERT_GT(g, 0) << x << "," << y;  // the edge is partly covered all round
        ASSERT_LT(g, 255) << x << "," << y;
      }
    }
  }
}

TEST_F(KitDrawingTest, StronglyShrunkPicturesAverageTheirPixels) {
  // One-pixel black and white columns: shrunk eightfold, every pixel is grey,
  // where skipping pixels would show stripes or a single colour.
  WritePng(dir_ + "/media/stripes.png", 64, 64,
           [](int x, int) { return x % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  const int stripes = KitLoadImage("media\\stripes.png");
  ASSERT_GE(stripes, 0);
  KitDrawStretched(100, 100, 108, 108, stripes, 1);
  KitDrawRotated(300, 300, 32.0, 32.0, 0.125, 0.3, stripes, 1, 0);
  ASSERT_NO_FATAL_FAILURE(Shoot());
  for (int y = 100; y < 108; ++y) {
    for (int x = 100; x < 108; ++x) {
      ASSERT_NEAR(At(x, y).g, 128, 24) << x << "," << y;
    }
  }
  EXPECT_NEAR(At(300, 300).g, 128, 24);
}

TEST_F(KitDrawingTest, AClearIsKeptUnlessTheNextDrawCoversTheScreenOpaquely) {
  WritePng(dir_ + "/media/veil.png", 1024, 768, [](int, int) { return 0x80FFFFFFu; });
  const int veil = KitLoadImage("media\\veil.png");
  ASSERT_GE(veil, 0);
  KitFillBox(0, 0, 1024, 768, KitRgb(255, 0, 0), 1);
  KitClear();
  KitDrawImage(0, 0, veil, 1);  // covers all, but half clear: the clear must happen
  KitFillBox(10, 10, 20, 20, KitRgb(0, 255, 0), 1);
  KitClear();
  KitFillBox(0, 0, 1024, 768, KitRgb(0, 0, 255), 1);  // covers all: the clear is not needed
  KitFillBox(0, 0, 1024, 500, KitRgb(255, 0, 0), 1);
  KitClear();
  KitDrawImage(0, 0, veil, 1);
  KitFillBox(0, 600, 1024, 768, KitRgb(0, 0, 255), 1);
  ASSERT_NO_FATAL_FAILURE(Shoot());
  const Rgb veiled = At(500, 300);
  EXPECT_NEAR(veiled.g, 128, 3);
  EXPECT_NEAR(veiled.r, 128, 3);        // white over black, not over red
  EXPECT_NEAR(At(500, 550).b, 128, 3);  // not over the blue of the frame before the clear
  EXPECT_TRUE(IsBlue(At(500, 700)));
}

TEST_F(KitDrawingTest, BlackDrawsStillCoverWhatIsNotBlack) {
  KitFillBox(0, 0, 1024, 768, KitRgb(255, 255, 255), 1);
  KitSetBright(0, 0, 0);
  KitDrawImage(100, 100, image_, 1);
  KitFillBox(300, 100, 320, 120, KitRgb(255, 255, 255), 1);
  KitDrawCircle(500, 110, 8, KitRgb(255, 255, 255), 1);
  ASSERT_NO_FATAL_FAILURE(Shoot());
  EXPECT_EQ(At(105, 105).g, 0);
  EXPECT_EQ(At(310, 110).g, 0);
  EXPECT_EQ(At(500, 110).g, 0);
  EXPECT_EQ(At(200, 200).g, 255);
}

TEST_F(KitDrawingTest, SmallTurnedAndScaledPicturesKeepPlaceMirrorAndBrightness) {
  // Small enough to be kept as turned or scaled copies: drawn twice, the
  // second time from the kept copy, at another place and brightness.
  for (int pass = 0; pass < 2; ++pass) {
    const int y = 100 + pass * 200;
    KitSetBright(pass ? 128 : 255, 255, 255);
    KitDrawRotated(300, y, 0.0, 5.0, 1.0, 3.1415926535, image_, 1, 0);  // half a turn
    KitDrawRotated(600, y, 0.0, 5.0, 1.0, 0.0, image_, 1, 1);           // mirrored
    KitDrawStretched(840, y - 5, 800, y + 5, image_, 1);                // 40 wide, mirrored
  }
  ASSERT_NO_FATAL_FAILURE(Shoot());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const int y = 100 + pass * 200;
    const int red = pass ? 128 : 255;
    EXPECT_NEAR(At(297, y).r, red, 3);  // red nearest the turning point, left of it
    EXPECT_EQ(At(297, y).b, 0);
    EXPECT_TRUE(IsBlue(At(283, y)));
    EXPECT_EQ(At(303, y).b, 0);  // nothing right of the point
    EXPECT_EQ(At(303, y).r, 0);
    EXPECT_NEAR(At(597, y).r, red, 3);  // mirrored about the point: left of it
    EXPECT_TRUE(IsBlue(At(583, y)));
    EXPECT_TRUE(IsBlue(At(805, y)));
    EXPECT_NEAR(At(835, y).r, red, 3);
  }
}
