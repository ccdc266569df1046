// The SDL kit's drawing rules, checked on the pixels of a headless screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/sdl_kit.h"
#include "support/fixture_media.h"

namespace {

struct Rgb {
  int r, g, b;
};

class KitDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ScratchDir("kit-drawing");
    WriteTwoColourPng(dir_ + "/media/two.png", 20, 10, 0xFF0000, 0x0000FF);  // red | blue
    SdlKitConfig config;
    config.headless = true;
    config.screenshots[1] = dir_ + "/shot.png";
    backend_ = MakeSdlKit(std::move(config));
    KitUseBackend(backend_.get(), 1);
    KitSetMediaRoot(dir_);
    KitSetScreenMode(1024, 768, 32, 60);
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
