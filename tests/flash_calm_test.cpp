// Reduced flashing: its option, which boss is drawn calmer and how, and the
// pause screen's switch reaching the game.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/options.h"
#include "app/shoot_game.h"
#include "enemy/kinds.h"
#include "platform/kit.h"
#include "platform/kit_backend.h"
#include "platform/pause_menu.h"
#include "stage/enemy_drawing.h"
#include "stage_test_support.h"
#include "support/recording_kit.h"

namespace {

using Args = std::vector<double>;

// Follows the reduced-flashing switch from where it is set to where it takes effect. ParseOptions
// puts it into the settings, DrawEnemies receives it as an argument and halves the brightness
// around one boss picture, and PauseMenu flips it and reports it through Levels(). While the game
// runs, the kit holds a switch of its own, which the game copies back into Settings, so the last
// test flips the kit's value and watches the game's.
TEST(ReducedFlashing, TheCommandLineTurnsItOn) {
  std::string error;
  EXPECT_FALSE(ParseOptions({}, error)->settings.reduceFlashing);
  const auto on = ParseOptions({"--reduce-flashing", "--mute"}, error);
  ASSERT_TRUE(on) << error;
  EXPECT_TRUE(on->settings.reduceFlashing);
  EXPECT_TRUE(on->settings.mute);
  EXPECT_FALSE(ParseOptions({"--reduce-flashing=1"}, error));
  EXPECT_NE(std::string(UsageText()).find("--reduce-flashing"), std::string::npos);
}

TEST(ReducedFlashing, OnlyBoss2DartingInItsLastPhaseIsDrawnAtHalfBrightness) {
  struct Case {
    const char* what;
    EnemyKind kind;
    int phase;
    int life;  // of 450
    bool setting;
    bool calmed;
  };
  // An eighth of 450 is 56.25, so life 56 is calmed and 57 is not. The second-phase and Boss1 rows
  // sit far below that limit at 10, which leaves the phase or the kind as the one thing that keeps
  // them at full brightness.
  const Case cases[] = {
      {"Boss2 below an eighth of its life", EnemyKind::kBoss2, 3, 56, true, true},
      {"the setting off", EnemyKind::kBoss2, 3, 56, false, false},
      {"at an eighth: still gliding by a quarter", EnemyKind::kBoss2, 3, 57, true, false},
      {"the second phase", EnemyKind::kBoss2, 2, 10, true, false},
      {"Boss1", EnemyKind::kBoss1, 3, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageKit stage;
    EnemyGroupData group;
    // Sets 1 to 3 all get a picture, so the boss has one to draw in any of its phases.
    for (int set = 1; set <= 3; ++set) group.BossAnimTable.AddImage(set, 2000 + set);
    CharaRecord boss;
    boss.enemyKind = c.kind;
    boss.bossPhase = c.phase;
    boss.life = c.life;
    boss.maxLife = 450.0f;
    boss.drawW = boss.drawH = 512;
    group.BossList.AppendRecord(boss);
    KitSetBright(255, 40, 40);  // the warning's red: the calm keeps the tint
    // Drops the SetBright call made just above, so the log holds nothing but what DrawEnemies
    // does.
    stage.kit.ClearCalls();
    DrawEnemies(group, c.setting);
    std::vector<std::string> ops;
    for (const KitCall& call : stage.kit.calls) ops.push_back(call.op);
    if (!c.calmed) {
      EXPECT_EQ(ops, (std::vector<std::string>{"FillBox", "FillBox", "DrawStretched"}));
      continue;
    }
    // The two boxes come before the first SetBright and so keep the full tint; the picture alone
    // is dimmed.
    EXPECT_EQ(ops, (std::vector<std::string>{"FillBox", "FillBox", "SetBright", "DrawStretched",
                                             "SetBright"}));
    // Each channel is halved in whole numbers: 255 gives 127 and 40 gives 20.
    EXPECT_EQ(stage.kit.Calls("SetBright")[0].args, (Args{127, 20, 20}));
    EXPECT_EQ(stage.kit.Calls("SetBright")[1].args, (Args{255, 40, 40}));
    // The kit's own state must be back at the tint too, or whatever is drawn next would stay at
    // half brightness.
    const KitStats& stats = KitGetStats();
    EXPECT_EQ((Args{double(stats.brightR), double(stats.brightG), double(stats.brightB)}),
              (Args{255, 40, 40}));
  }
}

// The pause screen's last row: down to it, then left or right switch it.
TEST(ReducedFlashing, ThePauseScreensLastRowSwitchesIt) {
  const KeyBindings keys;
  PauseMenu menu(keys, GameSettings{});
  // Every caption line ends in a line break, so a search for the text between two breaks matches
  // the row only while it lacks the > < marks of the chosen one.
  auto shown = [&menu] {
    std::string caption;
    for (const CaptionLine& line : menu.Lines()) caption += line.text + "\n";
    return caption;
  };
  EXPECT_NE(shown().find("\nREDUCED FLASHING: OFF\n"), std::string::npos) << shown();
  struct Step {
    SDL_Scancode key;
    bool changed;
    bool reduced;
    const char* line;
  };
  // The steps share one menu, so their order matters. Left and right both flip the value rather
  // than mean off and on: the second LEFT turns it on again.
  const Step steps[] = {
      {SDL_SCANCODE_DOWN, false, false, "\nREDUCED FLASHING: OFF\n"},  // effects chosen
      {SDL_SCANCODE_DOWN, false, false, "> REDUCED FLASHING: OFF <"},
      {SDL_SCANCODE_DOWN, false, false, "> REDUCED FLASHING: OFF <"},  // the last row
      {SDL_SCANCODE_RIGHT, true, true, "> REDUCED FLASHING: ON <"},
      {SDL_SCANCODE_LEFT, true, false, "> REDUCED FLASHING: OFF <"},
      {SDL_SCANCODE_LEFT, true, true, "> REDUCED FLASHING: ON <"},
      {SDL_SCANCODE_UP, false, true, "\nREDUCED FLASHING: ON\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(SDL_GetScancodeName(s.key));
    EXPECT_EQ(menu.KeyPressed(s.key), s.changed);
    EXPECT_EQ(menu.Levels().reduceFlashing, s.reduced);
    EXPECT_NE(shown().find(s.line), std::string::npos) << shown();
    // Left and right on this row must leave both volumes alone.
    EXPECT_EQ(menu.Levels().musicVolume + menu.Levels().effectsVolume, 200);
  }
}

// The pause screen flips the kit's switch during a present; the game takes
// it into its settings after that present and keeps it.
TEST(ReducedFlashing, ThePauseScreensSwitchReachesTheGamesSettings) {
  ResetGlobals();
  RecordingKit kit;
  // The first 30 presents belong to start-up, which leaves six game frames.
  kit.closeAfterPresents = 30 + 6;
  auto game = std::make_unique<ShootGame>();
  // Run has to pass this value on to the kit: were the kit's switch still off, the flip in frame 2
  // would turn it on and frame 3 could not read false.
  game->Settings.reduceFlashing = true;
  std::vector<bool> seen;
  game->AfterFramePresented = [&] {
    // The value is noted before the flip, so frame 2 still records true and frame 3 is the first
    // to record false.
    seen.push_back(game->Settings.reduceFlashing);
    if (FrameCount == 2 || FrameCount == 4) KitSetReduceFlashing(!KitReduceFlashing());
  };
  ASSERT_EQ(game->Run(), 0);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false, true, true}));
  ResetGlobals();
}

}  // namespace
