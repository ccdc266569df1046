// The hit flash is seen: in the frame the ship is hit the play scene paints
// a light red band over the top of the screen before the display band is
// drawn, so the display band must let it through. Played headless with the
// built media, the hit frame's top band is compared with the frame before.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "support/built_media.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"
#include "support/sdl_surface.h"
#include "support/title_into_play.h"

namespace {

constexpr int kBandRows = 100;
// Left of the CP gauge: the same hit refills the gauge, which would brighten
// every channel there.
constexpr int kBandColumns = 470;
// Mean change of the band's red channel, and of red against green and blue,
// in 0..255 steps: a flash that tints the band shows clearly in both.
constexpr double kMinRedRise = 25.0;
constexpr double kMinRedOverOthers = 15.0;

Surface LoadRgba(const std::string& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct BandMean {
  double red = 0, green = 0, blue = 0;
};

BandMean MeanOfTopBand(const SDL_Surface& rgba) {
  BandMean mean;
  const int rows = std::min(kBandRows, rgba.h);
  const int columns = std::min(kBandColumns, rgba.w);
  for (int y = 0; y < rows; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba.pixels) + y * rgba.pitch;
    for (int x = 0; x < columns; ++x) {
      mean.red += row[x * 4];
      mean.green += row[x * 4 + 1];
      mean.blue += row[x * 4 + 2];
    }
  }
  const double count = static_cast<double>(rows) * columns;
  mean.red /= count;
  mean.green /= count;
  mean.blue /= count;
  return mean;
}

// Normal lives, the opening skipped, then the ship left where it slid in
// until a bullet or an enemy hits it.
std::string ParkedShipScript() {
  return WriteScript("hit_flash.txt", TitleIntoPlay());
}

}  // namespace

TEST(MediaHitFlash, TheHitFrameTintsTheDisplayBandRed) {
  const std::string media = BuiltMediaRoot();
  const std::string script = ParkedShipScript();
  const GameRun first = RunGame({"--frames", "3000", "--seed", "3", "--input", script}, media);
  ASSERT_EQ(first.status, 0) << first.stderrText;
  long hitPresent = -1;
  for (const TraceLine& line : first.trace) {
    if (line.Num("scene") == 3 && line.Num("lives") == 1) {
      hitPresent = static_cast<long>(line.Num("present"));
      break;
    }
  }
  ASSERT_GT(hitPresent, 1) << "the parked ship was expected to be hit";

  const std::string dir = ScratchDir("hit_flash");
  const std::string before = dir + "/before.png";
  const std::string hit = dir + "/hit.png";
  const GameRun shots =
      RunGame({"--frames", std::to_string(hitPresent), "--seed", "3", "--input", script,
               "--screenshot", std::to_string(hitPresent - 1) + ":" + before, "--screenshot",
               std::to_string(hitPresent) + ":" + hit},
              media);
  ASSERT_EQ(shots.status, 0) << shots.stderrText;
  const Surface beforeImage = LoadRgba(before);
  const Surface hitImage = LoadRgba(hit);
  ASSERT_NE(beforeImage, nullptr) << IMG_GetError();
  ASSERT_NE(hitImage, nullptr) << IMG_GetError();

  const BandMean was = MeanOfTopBand(*beforeImage);
  const BandMean now = MeanOfTopBand(*hitImage);
  const double redRise = now.red - was.red;
  const double otherRise = std::max(now.green - was.green, now.blue - was.blue);
  EXPECT_GE(redRise, kMinRedRise) << "red " << was.red << " -> " << now.red;
  EXPECT_GE(redRise - otherRise, kMinRedOverOthers) << "green " << was.green << " -> " << now.green
                                                    << ", blue " << was.blue << " -> " << now.blue;
}
