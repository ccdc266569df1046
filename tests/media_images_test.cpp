// The built pictures: every picture the game loads exists below the built
// media folder, loads, and has the size that the drawing code relies on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/catalog.h"
#include "support/built_media.h"
#include "support/sdl_surface.h"

namespace {

// Checks the built pictures against the asset catalog and a table of expected sizes. The catalog's
// backslash paths are the common input: one test loads each picture, another looks up its row in
// the table and compares size and corner pixel, and a third goes the other way and asks whether
// each row is reached by some picture. Lookup takes the first row that fits, so the order of the
// table is part of its meaning.
constexpr int kAnyWidth = -1;

// How the pictures are drawn decides their size: a row names one file, or a
// folder or file-name start that covers several ("...\cnt_" covers cnt_0 to
// cnt_9 and cnt_pa). `edge` says what the top-left pixel must be: sprites and
// captions are drawn transparent and need a see-through background, full-screen
// pages are drawn opaque.
enum class Edge { kAny, kTransparent, kOpaque };

struct SizeRule {
  // Compared as a prefix even when it is a whole file name; a trailing backslash limits the row to
  // one folder.
  const char* path;  // below "media\Images\"
  // kAnyWidth turns off this comparison alone; the height is compared for every row.
  int width;
  int height;
  Edge edge;
};

// A narrower path must stand before a wider one that also covers it, or it is never reached. The
// endings keep near names apart: without its last backslash the krmm row would also take the krmm2
// pictures and expect 256 instead of 512.
constexpr SizeRule kSizeRules[] = {
    {"loading.png", 1024, 768, Edge::kOpaque},
    {"TITLE\\TitleImageover.png", 1024, 768, Edge::kOpaque},
    {"TITLE\\TitleImage.png", 1024, 768, Edge::kAny},
    {"OP\\OP_1.png", 1024, 768, Edge::kOpaque},
    {"OP\\OP_2.png", 1024, 768, Edge::kOpaque},
    {"OP\\OP_3.png", 1024, 768, Edge::kOpaque},
    {"ED\\ED_1.png", 1024, 768, Edge::kOpaque},
    {"ED\\ED_2.png", 1024, 768, Edge::kOpaque},
    {"ED\\ED_3.png", 1024, 768, Edge::kOpaque},
    {"MAIN\\titleback.png", 1024, 100, Edge::kAny},
    {"MAIN\\clistal_", 1024, 114, Edge::kAny},
    {"TITLE\\TitleRogo.png", 516, 250, Edge::kTransparent},
    {"TITLE\\TitleFont_", 478, 216, Edge::kTransparent},
    {"TITLE\\TitleNeiro_", 300, 300, Edge::kTransparent},
    {"OP\\OP_go.png", 128, 128, Edge::kTransparent},
    {"OP\\OP_back.png", 128, 128, Edge::kTransparent},
    {"OP\\OP_skip.png", 224, 128, Edge::kTransparent},
    {"ED\\ED_go.png", 128, 128, Edge::kTransparent},
    {"ED\\ED_back.png", 128, 128, Edge::kTransparent},
    {"ED\\ED_title.png", 128, 128, Edge::kTransparent},
    {"Font\\cnt_", 64, 64, Edge::kTransparent},
    {"Font\\zanki.png", 64, 64, Edge::kTransparent},
    {"Font\\getcolor.png", 128, 64, Edge::kTransparent},
    {"Font\\getscore.png", 256, 64, Edge::kTransparent},
    {"Font\\hiscore.png", 150, 40, Edge::kTransparent},
    {"Font\\clear.png", 512, 100, Edge::kTransparent},
    {"Font\\over.png", 512, 128, Edge::kTransparent},
    {"MAIN\\cpgage_frame.png", 532, 90, Edge::kTransparent},
    {"MAIN\\cpgage_main.png", kAnyWidth, 45, Edge::kAny},
    {"MAIN\\Chara\\jiki\\atari.png", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\jiki\\jiki_", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\tama\\daen\\", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\tama\\rose.png", 256, 256, Edge::kTransparent},
    {"MAIN\\Chara\\tama\\jtama\\", 64, 64, Edge::kTransparent},
    {"MAIN\\Chara\\tama\\seien\\", 64, 64, Edge::kTransparent},
    {"MAIN\\Chara\\tama\\kyoen\\", 64, 64, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\debil\\", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\me\\", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\hone\\", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\mero\\", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\totu\\", 128, 128, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\mary\\", 256, 256, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\krmm\\", 256, 256, Edge::kTransparent},
    {"MAIN\\Chara\\teki\\krmm2\\", 512, 512, Edge::kTransparent},
};

constexpr std::string_view kImagesFolder = "media\\Images\\";

// Every picture of the catalog, in load order, and the loading picture.
std::vector<std::string> CatalogPictures() {
  std::vector<std::string> pictures{catalog::kLoadingPicture};
  for (const std::string& file : catalog::FilesInLoadOrder()) {
    // The ending is matched case-sensitively, so a name in .PNG would drop out of all three tests.
    if (file.ends_with(".png")) pictures.push_back(file);
  }
  return pictures;
}

// Turns "media\Images\Font\cnt_0.png" into "Font\cnt_0.png" and leaves a path without the prefix
// as it is. The result views the caller's characters, so the string must outlive it.
std::string_view BelowImages(std::string_view gamePath) {
  if (gamePath.starts_with(kImagesFolder)) gamePath.remove_prefix(kImagesFolder.size());
  return gamePath;
}

// Gives the first matching row, or null when none covers the picture. The pointer leads into the
// table itself, so callers can tell rows apart by address.
const SizeRule* RuleFor(std::string_view gamePath) {
  const std::string_view rel = BelowImages(gamePath);
  for (const SizeRule& rule : kSizeRules) {
    if (rel.starts_with(rule.path)) return &rule;
  }
  return nullptr;
}

Surface Load(const std::string& gamePath) {
  return Surface(IMG_Load(BuiltMediaPath(gamePath).c_str()));
}

// Converting to four bytes a pixel first lets palette and 24-bit pictures be read the same way; a
// picture with no transparency at all comes out as 255.
std::uint8_t TopLeftAlpha(SDL_Surface* surface) {
  Surface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return 0;
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  // The top-left pixel lies at the very start of the pixel data, so no pitch is needed.
  SDL_GetRGBA(*static_cast<const Uint32*>(rgba->pixels), rgba->format, &r, &g, &b, &a);
  return a;
}

const char* EdgeName(Edge edge) {
  return edge == Edge::kOpaque ? "opaque" : edge == Edge::kTransparent ? "transparent" : "any";
}

TEST(MediaImages, EveryCatalogPictureIsBuiltAndLoads) {
  for (const std::string& picture : CatalogPictures()) {
    Surface surface = Load(picture);
    // Not fatal, so one run reports every picture that fails to load.
    EXPECT_NE(surface, nullptr) << picture << ": " << IMG_GetError();
  }
}

TEST(MediaImages, PicturesHaveTheSizeAndEdgeTheDrawingNeeds) {
  for (const std::string& picture : CatalogPictures()) {
    const SizeRule* rule = RuleFor(picture);
    // A picture without a row is covered by the loading test alone.
    if (rule == nullptr) continue;
    Surface surface = Load(picture);
    // Fatal, because the lines below read through the surface.
    ASSERT_NE(surface, nullptr) << picture << ": " << IMG_GetError();
    if (rule->width != kAnyWidth) {
      EXPECT_EQ(surface->w, rule->width) << picture;
    }
    EXPECT_EQ(surface->h, rule->height) << picture;
    // Held as an int so that a failure prints a number, not a character.
    const int alpha = TopLeftAlpha(surface.get());
    if (rule->edge == Edge::kTransparent) {
      EXPECT_EQ(alpha, 0) << picture << " should have a transparent background";
    } else if (rule->edge == Edge::kOpaque) {
      EXPECT_EQ(alpha, 255) << picture << " is drawn opaque and should cover the screen";
    }
  }
}

// A rule that matches no catalog picture is a typing error in the table above,
// and would silently check nothing.
TEST(MediaImages, EverySizeRuleNamesCatalogPictures) {
  const std::vector<std::string> pictures = CatalogPictures();
  for (const SizeRule& rule : kSizeRules) {
    const bool used = std::any_of(pictures.begin(), pictures.end(), [&rule](const std::string& p) {
      // Matching the name is not enough; the row must also be the one the lookup picks. A row
      // "Font\cnt_0.png" placed after "Font\cnt_" would match cnt_0 by name, but RuleFor returns
      // the earlier row, so the later one counts as unused.
      return BelowImages(p).starts_with(rule.path) && RuleFor(p) == &rule;
    });
    EXPECT_TRUE(used) << rule.path << " (" << EdgeName(rule.edge) << ") matches no picture";
  }
}

}  // namespace
