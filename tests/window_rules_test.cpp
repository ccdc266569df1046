// The window's own rules, without a display: when the game is paused, when
// the mouse pointer shows, how large the window opens, and the pause caption.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/pause_menu.h"
#include "platform/pause_state.h"
#include "platform/window/keyboard_scancodes.h"
#include "platform/window/pause_screen.h"
#include "platform/window/pointer_autohide.h"
#include "platform/window/window_fit.h"

// The steps go in order to one PauseState and only the end state is checked. Together the cases
// need three separate reasons to pause: after {kToggle, kFocusLost, kFocusGained} the hand pause
// remains, and after {kFocusLost, kMinimised, kRestored} the missing focus does.
TEST(PauseState, HandPauseAndFocusPauseEachResumeOnlyTheirOwnWay) {
  enum Step { kToggle, kFocusLost, kFocusGained, kMinimised, kRestored };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool paused;
  };
  const Case cases[] = {
      {"new window plays", {}, false},
      {"Esc pauses", {kToggle}, true},
      {"Esc again resumes", {kToggle, kToggle}, false},
      {"focus lost pauses", {kFocusLost}, true},
      {"focus back resumes", {kFocusLost, kFocusGained}, false},
      {"minimised pauses", {kMinimised}, true},
      {"restored resumes", {kMinimised, kRestored}, false},
      {"a hand pause outlasts focus coming back", {kToggle, kFocusLost, kFocusGained}, true},
      {"a key while away does not resume", {kFocusLost, kToggle}, true},
      {"nor does it pause once back", {kFocusLost, kToggle, kFocusGained}, false},
      {"restored but still without focus", {kFocusLost, kMinimised, kRestored}, true},
  };
  for (const Case& c : cases) {
    PauseState state;
    for (Step step : c.steps) {
      switch (step) {
        case kToggle:
          // Without focus a toggle must leave no trace: {kFocusLost, kToggle} is still paused, yet
          // adding kFocusGained ends in play, so the key neither resumed nor stored a hand pause.
          state.Toggle();
          break;
        case kFocusLost:
          state.SetFocused(false);
          break;
        case kFocusGained:
          state.SetFocused(true);
          break;
        case kMinimised:
          state.SetMinimised(true);
          break;
        case kRestored:
          state.SetMinimised(false);
          break;
      }
    }
    EXPECT_EQ(state.Paused(), c.paused) << c.name;
  }
}

// Times are milliseconds passed in, so nothing has to wait. The limit itself already hides: moved
// at 10'000, the pointer shows at 11'999 and is gone at 12'000.
TEST(PointerAutohide, ShowsAfterMovingAndHidesAfterTwoStillSecondsOrInFullScreen) {
  PointerAutohide pointer;
  pointer.Moved(10'000);
  EXPECT_TRUE(pointer.Visible(10'000, false));
  EXPECT_TRUE(pointer.Visible(11'999, false));
  EXPECT_FALSE(pointer.Visible(12'000, false));
  // Only 500 ms after the move, so nothing but the full-screen argument can hide it here.
  EXPECT_FALSE(pointer.Visible(10'500, true)) << "full screen";
  pointer.Moved(20'000);
  EXPECT_TRUE(pointer.Visible(20'100, false));
}

// An asked scale of 0 means none was asked, and the largest whole multiple of 1024 x 768 that fits
// is taken: 3840 / 1024 = 3.75 and 2120 / 768 = 2.76 give 2, so 2048 x 1536. When not even 1 fits,
// as with 740 rows, the window starts full screen and the planned size is 1024 x 740 / 768 =
// 986.7, rounded to 987.
TEST(PlanWindow, TheWholeScreenFitsTheUsableArea) {
  struct Case {
    const char* name;
    WindowArea usable;
    double asked;
    bool askedFullscreen;
    WindowPlan plan;
  };
  const Case cases[] = {
      {"full HD with a panel", {1920, 1040}, 0, false, {1024, 768, false}},
      {"4K: the largest whole scale", {3840, 2120}, 0, false, {2048, 1536, false}},
      {"1366 x 768 laptop starts full screen", {1366, 740}, 0, false, {987, 740, true}},
      {"exactly 1024 x 768", {1024, 768}, 0, false, {1024, 768, false}},
      {"a scale asked for", {1920, 1040}, 1.25, false, {1280, 960, false}},
      {"a scale below 1", {1920, 1040}, 0.5, false, {512, 384, false}},
      {"too large shrinks to fit", {1920, 1040}, 3, false, {1387, 1040, false}},
      {"asked full screen stays", {1920, 1040}, 0, true, {1024, 768, true}},
      {"unknown usable area", {0, 0}, 0, false, {1024, 768, false}},
  };
  for (const Case& c : cases) {
    // An asked scale may be a fraction and is kept while it fits; 3 on 1920 x 1040 drops to 1040 /
    // 768 = 1.354, which gives 1387 x 1040 and still a window.
    const WindowPlan plan = PlanWindow({1024, 768}, c.usable, c.asked, c.askedFullscreen);
    EXPECT_EQ(plan.width, c.plan.width) << c.name;
    EXPECT_EQ(plan.height, c.plan.height) << c.name;
    EXPECT_EQ(plan.fullscreen, c.plan.fullscreen) << c.name;
    // The 0 x 0 area stands for an unknown one; its plan of 1024 x 768 could not meet these
    // bounds.
    if (c.usable.width > 0) {
      EXPECT_LE(plan.width, c.usable.width) << c.name;
      EXPECT_LE(plan.height, c.usable.height) << c.name;
    }
  }
}

// 0.25 is accepted and 0.2 is not. Text such as nan and inf, which number parsers often accept,
// must be refused too, as must a number with anything after it. The scale column counts only in
// rows that are ok.
TEST(ScaleOption, TakesARealNumberInItsRangeOnly) {
  struct Case {
    const char* text;
    bool ok;
    double scale;
  };
  const Case cases[] = {{"1.5", true, 1.5}, {"2", true, 2.0},   {"0.25", true, 0.25},
                        {"0.2", false, 0},  {"9", false, 0},    {"nan", false, 0},
                        {"inf", false, 0},  {"1.5x", false, 0}, {"", false, 0}};
  for (const Case& c : cases) {
    std::string error;
    const auto options = ParseOptions({"--scale", c.text}, error);
    ASSERT_EQ(options.has_value(), c.ok) << c.text << ": " << error;
    if (options) {
      EXPECT_DOUBLE_EQ(options->scale, c.scale) << c.text;
    }
  }
  std::string error;
  // The same 0 that the PlanWindow cases pass when no scale is asked for.
  EXPECT_EQ(ParseOptions({}, error)->scale, 0.0) << "default: fit the display";
}

// Every letter of every caption has its own pixels: a missing glyph would leave
// a hole in what the player reads.
TEST(PauseScreen, EveryCaptionLetterIsDrawnInItsOwnCell) {
  constexpr int kSize = 2;
  // The menu's own lines, and every key name the window may show in them.
  std::vector<std::string> lines;
  const KeyBindings keys;
  for (const CaptionLine& line : PauseMenu(keys, GameSettings{}).Lines())
    lines.push_back(line.text);
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!name.empty() && SdlKeyNamed(name)) lines.push_back(name);
  }
  for (const std::string& text : lines) {
    const int width = PauseScreen::TextWidth(kSize, text);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, 7 * kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // Draws into the surface's own memory, so the pixels can be read back without a window.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    PauseScreen::DrawText(renderer, 0, 0, kSize, text);
    // SDL may queue drawing commands; presenting carries them out before the pixels are read.
    SDL_RenderPresent(renderer);
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels of 32
    // bits, not by width.
    const int stride = surface->pitch / 4;
    for (std::size_t i = 0; i < text.size(); ++i) {
      int lit = 0;
      // A letter is 5 dots wide and the next starts 6 dots on: at size 2, letter 3 starts at x =
      // 36 and is searched up to x = 45.
      const int left = static_cast<int>(i) * 6 * kSize;
      for (int y = 0; y < surface->h; ++y) {
        // The low byte of ARGB8888 is blue, which is 0 in the black background and 255 in white
        // text.
        for (int x = left; x < left + 5 * kSize; ++x) lit += (pixels[y * stride + x] & 0xFF) != 0;
      }
      if (text[i] == ' ') {
        EXPECT_EQ(lit, 0) << text << " at " << i;
      } else {
        EXPECT_GT(lit, 0) << "no glyph for '" << text[i] << "' in " << text;
      }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}
