// The opening and ending picture stories: page turns, skips and fades (the
// paths through the opening in the whole program are in stories_paths_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "scenes/story_transitions.h"
#include "support/recording_kit.h"
#include "support/sound_table.h"

namespace {

constexpr int kOpeningBase = 300;  // OpeningImages[i] is handle 300 + i
constexpr int kEndingBase = 400;   // EndingImages[i] is handle 400 + i
constexpr int kPageTurn = HandleOfSlot(sound_slot::kPageTurn);

constexpr std::uint32_t kRight = KeyBit(LogicalKey::kRight);
constexpr std::uint32_t kLeft = KeyBit(LogicalKey::kLeft);
constexpr std::uint32_t kShift = KeyBit(LogicalKey::kShift);

using Args = std::vector<double>;

class StoryScene : public ::testing::Test {
 protected:
  // Runs after kit and game are built, so tests start from reset globals and known image handles.
  // Image arrays belong to one game, so a test that builds its own ShootGame has to copy them.
  void SetUp() override {
    ResetGlobals();
    FillSoundSlots();
    for (std::size_t i = 0; i < 6; ++i) {
      game.OpeningImages[i] = kOpeningBase + static_cast<int>(i);
      game.EndingImages[i] = kEndingBase + static_cast<int>(i);
    }
  }

  std::size_t Presents() const { return kit.Calls("Present").size(); }

  // Filtering on kPlayOnce leaves out the story's music, which is started through PlaySound too.
  std::size_t SoundsPlayedOnce(int sound) const {
    std::size_t count = 0;
    for (const KitCall& call : kit.Calls("PlaySound")) {
      if (call.args[0] == sound && call.args[1] == kPlayOnce) ++count;
    }
    return count;
  }

  // Args of the draws made before the first present (the frame's own page).
  std::vector<Args> DrawsBeforeFirstPresent() const {
    // Callers use this with no key held, when nothing is presented and all draws are returned.
    // With a key held, the first round of a page turn would be included, as it draws before its
    // first Present.
    std::vector<Args> draws;
    for (const KitCall& call : kit.calls) {
      if (call.op == "Present") break;
      if (call.op == "DrawImage" || call.op == "DrawStretched") draws.push_back(call.args);
    }
    return draws;
  }

  RecordingKit kit;
  ShootGame game;
};

TEST(SqueezeTransition, PresentsFiftySevenFramesThatSpeedUpAcrossTheScreen) {
  struct Case {
    SqueezeDirection direction;
    int backdrop;
    int moving;
    double firstWidth;
    double lastWidth;
  };
  // Old page 1, new page 2. The offsets drawn run 0, 15, ... 195, 210, 226,
  // ... up to 1007.
  const Case cases[] = {
      {SqueezeDirection::kForward, 2, 1, 1024, 1024 - 1007},
      {SqueezeDirection::kBackward, 1, 2, 0, 1007},
  };
  // Forward, the old page 1 shrinks over the new page 2, its width being 1024 minus the offset.
  // Backward, the new page 2 grows over the old page 1 with the offset as its width. The last
  // widths are therefore 17 and 1007.
  for (const Case& c : cases) {
    RecordingKit kit;
    // A stale value on purpose: the transition has to set its own start at offset 0, which
    // firstWidth checks.
    int slideOffset = -99;
    SqueezePages(slideOffset, 1, 2, c.direction);
    EXPECT_EQ(kit.Calls("Present").size(), 57u);
    EXPECT_EQ(kit.Calls("Clear").size(), 57u);
    // The last drawn offset is 1007; the next step takes it past the screen width of 1024, which
    // ends the transition undrawn.
    EXPECT_GE(slideOffset, 1024);
    for (const KitCall& call : kit.Calls("DrawImage")) {
      EXPECT_EQ(call.args, (Args{0, 0, double(c.backdrop), 0}));
    }
    const auto stretched = kit.Calls("DrawStretched");
    ASSERT_EQ(stretched.size(), 57u);
    EXPECT_EQ(stretched.front().args, (Args{0, 0, c.firstWidth, 768, double(c.moving), 0}));
    EXPECT_EQ(stretched.back().args, (Args{0, 0, c.lastWidth, 768, double(c.moving), 0}));
    // Steps of 15 until past 200, then growing steps.
    EXPECT_EQ(std::abs(stretched[14].args[2] - stretched[13].args[2]), 15);
    EXPECT_EQ(std::abs(stretched[15].args[2] - stretched[14].args[2]), 16);
    EXPECT_EQ(std::abs(stretched[56].args[2] - stretched[55].args[2]), 23);
  }
}

TEST_F(StoryScene, OpeningPagesShowTheirButtons) {
  for (int page = 0; page < 3; ++page) {
    kit.ClearCalls();
    game.StoryPage = page;
    // With no key held the frame draws its page once and presents nothing; showing it is left to
    // the main loop.
    game.OpeningFrame();
    std::vector<Args> expected = {
        {0, 0, double(kOpeningBase + page), 0},
        {896, 640, kOpeningBase + story_image::kNext, 1},
        {400, 640, kOpeningBase + story_image::kLeave, 1},
    };
    if (page > 0) expected.push_back({0, 640, kOpeningBase + story_image::kBack, 1});
    EXPECT_EQ(DrawsBeforeFirstPresent(), expected) << "page " << page;
    EXPECT_EQ(Presents(), 0u);
    EXPECT_EQ(CurrentBgm, HandleOfSlot(sound_slot::kOpeningMusic));
    ASSERT_FALSE(kit.Calls("SetBright").empty());
    EXPECT_EQ(kit.Calls("SetBright").front().args, (Args{255, 255, 255}));
  }
}

TEST_F(StoryScene, OpeningKeysTurnSkipAndStartInOrder) {
  struct Case {
    const char* name;
    int page;
    std::uint32_t keys;
    int pageAfter;
    int sceneAfter;
    std::size_t presents;
    std::size_t pageTurnSounds;
    int lastBackdrop;  // the full-screen page drawn last: a squeeze's backdrop or the faded page
  };
  // The key tests run one after another in a single frame, so two keys can act in turn. Next and
  // back on page 1 goes to 2 and then, still by page 1's back test, to 0, for 2 * 57 presents.
  // Start and skip on page 2 fades twice, for 510. A forward squeeze has the new page as its
  // backdrop, a backward one the old page.
  const Case cases[] = {
      {"next from 0", 0, kRight, 1, 1, 57, 1, 1},
      {"left on 0 does nothing", 0, kLeft, 0, 1, 0, 0, 0},
      {"skip from 0", 0, kShift, 0, 3, 255, 1, 0},
      // The skip test still belongs to page 0, so page 0 is faded.
      {"next then skip", 0, kRight | kShift, 1, 3, 57 + 255, 2, 0},
      {"next from 1", 1, kRight, 2, 1, 57, 1, 2},
      {"back from 1", 1, kLeft, 0, 1, 57, 1, 1},
      {"next and back on 1", 1, kRight | kLeft, 0, 1, 2 * 57, 2, 1},
      {"skip from 1", 1, kShift, 1, 3, 255, 1, 1},
      {"start from 2", 2, kRight, 2, 3, 255, 1, 2},
      {"back from 2", 2, kLeft, 1, 1, 57, 1, 2},
      {"skip from 2", 2, kShift, 2, 3, 255, 1, 2},
      {"start and skip on 2", 2, kRight | kShift, 2, 3, 2 * 255, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each case keeps the last one's scene and page out. StoryPage is set after
    // ChangeScene, and the calls are cleared after both, so the set-up does not count.
    ShootGame story;
    story.OpeningImages = game.OpeningImages;
    story.ChangeScene(scene::kOpening);
    story.StoryPage = c.page;
    kit.ClearCalls();
    kit.heldKeys = c.keys;
    story.OpeningFrame();
    EXPECT_EQ(story.StoryPage, c.pageAfter);
    EXPECT_EQ(story.Scene, c.sceneAfter);
    EXPECT_EQ(Presents(), c.presents);
    EXPECT_EQ(SoundsPlayedOnce(kPageTurn), c.pageTurnSounds);
    double lastBackdrop = -1;
    for (const KitCall& call : kit.Calls("DrawImage")) {
      // Both coordinates are needed: the back button is also drawn at x = 0, but at y = 640.
      if (call.args[0] == 0 && call.args[1] == 0) lastBackdrop = call.args[2];
    }
    EXPECT_EQ(lastBackdrop, kOpeningBase + c.lastBackdrop);
  }
}

TEST_F(StoryScene, OpeningSkipStartsPlayThenFadesThePageToBlack) {
  game.ChangeScene(scene::kOpening);
  game.StoryPage = 1;
  kit.heldKeys = kShift;
  game.OpeningFrame();
  EXPECT_EQ(game.Scene, scene::kPlay);
  EXPECT_EQ(game.FadeLevel, 0);
  // The fade is the end of the frame: 255 rounds of clear, page, bright, present.
  const auto& calls = kit.calls;
  ASSERT_GE(calls.size(), 4u * 255u);
  const std::size_t fadeStart = calls.size() - 4 * 255;
  for (int round = 0; round < 255; ++round) {
    const std::size_t at = fadeStart + 4 * static_cast<std::size_t>(round);
    // Levels run from 255 down to 1, so 0 is not reached. The page is drawn before its level is
    // set, the reverse of the ending's fade.
    const double level = 255 - round;
    ASSERT_EQ(calls[at].op, "Clear") << round;
    ASSERT_EQ(calls[at + 1].op, "DrawImage") << round;
    EXPECT_EQ(calls[at + 1].args, (Args{0, 0, kOpeningBase + 1, 0})) << round;
    ASSERT_EQ(calls[at + 2].op, "SetBright") << round;
    EXPECT_EQ(calls[at + 2].args, (Args{level, level, level})) << round;
    ASSERT_EQ(calls[at + 3].op, "Present") << round;
  }
  // The change to play, with its brightness reset, comes between the page-turn
  // sound and the fade.
  std::size_t sound = calls.size();
  // Keeps the last page-turn sound before the fade. The starting value calls.size() means none was
  // found and fails the assertion below.
  for (std::size_t i = 0; i < fadeStart; ++i) {
    if (calls[i].op == "PlaySound" && calls[i].args[0] == kPageTurn) sound = i;
  }
  ASSERT_LT(sound, fadeStart);
  // The scene changes before the fade starts, so Scene already reads play while the old page is
  // still darkening.
  bool brightReset = false;
  for (std::size_t i = sound; i < fadeStart; ++i) {
    if (calls[i].op == "SetBright" && calls[i].args == Args{255, 255, 255}) brightReset = true;
  }
  EXPECT_TRUE(brightReset);
}

TEST_F(StoryScene, EndingComesUpToFullBrightnessWithoutPresenting) {
  struct Case {
    int fadeLevelBefore;
    int fadeLevelAfter;
    std::size_t brightSteps;
  };
  // Steps of 5: 0 needs 51 of them, 250 needs one. 253 overshoots to 258, which stays in FadeLevel
  // while the kit is given 255. At 255 no step is made.
  const Case cases[] = {{0, 255, 51}, {250, 255, 1}, {253, 258, 1}, {255, 255, 0}};
  for (const Case& c : cases) {
    kit.ClearCalls();
    game.Scene = scene::kEnding;
    game.StoryPage = 0;
    game.FadeLevel = c.fadeLevelBefore;
    game.EndingFrame();
    EXPECT_EQ(game.FadeLevel, c.fadeLevelAfter) << c.fadeLevelBefore;
    const auto bright = kit.Calls("SetBright");
    ASSERT_EQ(bright.size(), c.brightSteps) << c.fadeLevelBefore;
    if (!bright.empty()) {
      EXPECT_EQ(bright.back().args, (Args{255, 255, 255}));
    }
    EXPECT_EQ(Presents(), 0u);
    EXPECT_EQ(CurrentBgm, HandleOfSlot(sound_slot::kEndingMusic));
    const std::vector<Args> expected = {{0, 0, kEndingBase + 0, 0},
                                        {896, 640, kEndingBase + story_image::kNext, 1}};
    EXPECT_EQ(DrawsBeforeFirstPresent(), expected);
  }
}

TEST_F(StoryScene, EndingRouteChoosesTheSecondPage) {
  struct Case {
    int route;
    int secondPage;
  };
  // Route 0 leads from page 0 to page 1; route 1 goes from page 0 straight to page 2, passing over
  // page 1.
  for (const Case& c : {Case{0, 1}, Case{1, 2}}) {
    kit.ClearCalls();
    game.Scene = scene::kPlay;
    game.StoryPage = 2;  // entering the ending starts on page 0 whatever was left
    game.ChangeScene(scene::kEnding);
    ASSERT_EQ(game.StoryPage, 0);
    game.EndingRoute = c.route;
    kit.heldKeys = kRight;
    game.EndingFrame();
    EXPECT_EQ(game.StoryPage, c.secondPage);
    EXPECT_EQ(game.Scene, scene::kEnding);
    EXPECT_EQ(Presents(), 57u);
    // Forward: the second page is uncovered as the first one shrinks away.
    EXPECT_EQ(kit.Calls("DrawStretched").front().args, (Args{0, 0, 1024, 768, kEndingBase, 0}));
    const auto pages = kit.Calls("DrawImage");
    EXPECT_EQ(pages.back().args, (Args{0, 0, double(kEndingBase + c.secondPage), 0}));

    kit.ClearCalls();
    kit.heldKeys = 0;
    // A second frame shows the page the turn reached: leave takes the place of next, and back
    // appears.
    game.EndingFrame();
    const std::vector<Args> expected = {{0, 0, double(kEndingBase + c.secondPage), 0},
                                        {896, 640, kEndingBase + story_image::kLeave, 1},
                                        {0, 640, kEndingBase + story_image::kBack, 1}};
    EXPECT_EQ(DrawsBeforeFirstPresent(), expected);
    EXPECT_EQ(Presents(), 0u);
  }
}

TEST_F(StoryScene, EndingSecondPageKeys) {
  struct Case {
    const char* name;
    std::uint32_t keys;
    int sceneAfter;
    int pageAfter;
    std::size_t presents;
  };
  // The back test does not look at whether the scene has changed, so both keys together end with
  // Scene on the title but StoryPage at 0, after 312 presents.
  const Case cases[] = {
      {"title button", kRight, scene::kTitle, 2, 255},
      {"back button", kLeft, scene::kEnding, 0, 57},
      // Both: the fade and the change to the title, then still the way back.
      {"both", kRight | kLeft, scene::kTitle, 0, 255 + 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShootGame ending;
    ending.EndingImages = game.EndingImages;
    ending.ChangeScene(scene::kEnding);
    ending.StoryPage = 2;
    ending.FadeLevel = 255;
    kit.ClearCalls();
    kit.heldKeys = c.keys;
    ending.EndingFrame();
    EXPECT_EQ(ending.Scene, c.sceneAfter);
    EXPECT_EQ(ending.StoryPage, c.pageAfter);
    EXPECT_EQ(Presents(), c.presents);
    std::size_t effects = 0;
    for (const KitCall& call : kit.Calls("PlaySound")) {
      if (call.args[1] == kPlayOnce) ++effects;
    }
    EXPECT_EQ(effects, 0u) << "the ending plays no sound effects";
    if (c.sceneAfter == scene::kTitle) {
      EXPECT_EQ(ending.LogoOffset, 300) << "the title was reset";
    }
  }
}

TEST_F(StoryScene, EndingTitleButtonDarkensEachFrameBeforeDrawingIt) {
  game.ChangeScene(scene::kEnding);
  game.StoryPage = 1;
  // Full brightness skips the fade-in, so the first SetBright recorded belongs to the fade-out.
  game.FadeLevel = 255;
  kit.ClearCalls();
  kit.heldKeys = kRight;
  game.EndingFrame();
  EXPECT_EQ(game.FadeStep, 255);
  std::vector<double> levels;
  bool drawnAfterBright = true;
  std::string previous;
  for (const KitCall& call : kit.calls) {
    if (call.op == "SetBright") levels.push_back(call.args[0]);
    // While levels is empty this is the frame's own page draw, made before the fade, and it is
    // skipped. After that the call just before a page draw must be SetBright, so the new level
    // applies to that draw.
    if (call.op == "DrawImage" && !levels.empty() && call.args[2] == kEndingBase + 1) {
      drawnAfterBright = drawnAfterBright && previous == "SetBright";
    }
    previous = call.op;
  }
  ASSERT_EQ(levels.size(), 256u);  // 255 fade frames, then the title's full brightness
  for (std::size_t i = 0; i < 255; ++i) EXPECT_EQ(levels[i], 255 - double(i)) << i;
  EXPECT_EQ(levels.back(), 255);
  EXPECT_TRUE(drawnAfterBright);
  EXPECT_EQ(game.Scene, scene::kTitle);
}

struct LoopPass {
  int scene;
  int page;
  long presents;  // presented frames so far
};

// Runs the whole program behind `kit` with a won run (route 1) handed over to
// the ending after the title's first frame, and lists each main-loop pass.
std::vector<LoopPass> RunPreparedEnding(RecordingKit& kit, long closeAfterPresents) {
  ResetGlobals();
  ShootGame game;
  std::vector<LoopPass> passes;
  // The hook runs once per finished main-loop pass, not for presents inside a page turn or fade.
  // Its first call switches to the ending before recording, so passes[0] already reads ending
  // although the title was shown.
  game.AfterFramePresented = [&] {
    if (passes.empty()) {
      game.EndingRoute = 1;
      game.ChangeScene(scene::kEnding);
    }
    passes.push_back({game.Scene, game.StoryPage, kit.presents});
  };
  kit.closeAfterPresents = closeAfterPresents;
  EXPECT_EQ(game.Run(), 0);
  return passes;
}

TEST_F(StoryScene, PreparedEndingRunsThroughTheMainLoopBackToTheTitle) {
  // Right held reads both pages and returns to the title.
  kit.heldKeys = kRight;
  // 30 presents come before the title's first frame, which adds 1. The turn takes 57 and the fade
  // 255, each plus the main loop's own present, giving 58 and 256. Three title frames then lead to
  // the close at 348.
  const std::vector<LoopPass> passes = RunPreparedEnding(kit, 30 + 1 + 58 + 256 + 3);
  ASSERT_EQ(passes.size(), 6u);
  EXPECT_EQ(passes[1].scene, scene::kEnding);
  EXPECT_EQ(passes[1].page, 2);
  EXPECT_EQ(passes[1].presents - passes[0].presents, 58);
  EXPECT_EQ(passes[2].scene, scene::kTitle);
  EXPECT_EQ(passes[2].presents - passes[1].presents, 256);
  for (std::size_t i = 3; i < passes.size(); ++i) {
    EXPECT_EQ(passes[i].scene, scene::kTitle);
    EXPECT_EQ(passes[i].presents - passes[i - 1].presents, 1);
  }
  EXPECT_EQ(CurrentBgm, SoundSlots[sound_slot::kTitleTuneNormal]) << "the title tune is back";
}

TEST_F(StoryScene, ClosingTheWindowDuringAPageTurnEndsTheProgramAtOnce) {
  kit.heldKeys = kRight;
  // Closes at present 41, 10 frames into the 57 of the turn. The main-loop pass is not finished
  // then, so the hook is not called a second time.
  const std::vector<LoopPass> passes = RunPreparedEnding(kit, 30 + 1 + 10);
  ASSERT_EQ(passes.size(), 1u) << "the turning frame was never shown whole";
  EXPECT_EQ(kit.presents, 30 + 1 + 10) << "no frame is shown after the close";
  EXPECT_EQ(kit.Calls("End").size(), 1u);
}

}  // namespace
