// Start-up, the load order, the load-failure path and the scene switch with
// its best-value bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/globals.h"
#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "support/recording_kit.h"

namespace {

// Drives a whole ShootGame against a RecordingKit, which logs the calls and loaded paths and can
// be told to fail or to close. Run() spends 30 presents on start-up before the first game frame,
// so closing after 30 + n presents yields n frames. The scene tests skip Run() and call
// ChangeScene directly. FrameCount, Score, ColorPercent and SoundSlots are globals shared by all
// tests, hence the reset on both sides of each one.
class GameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }

  // Members are built in this order and destroyed in reverse, so the kit exists for the game's
  // whole life. Both are built before SetUp runs its reset.
  RecordingKit kit;
  std::unique_ptr<ShootGame> game = std::make_unique<ShootGame>();
};

// The catalog lists paths in the game's own form and the kit logs them in host form, so they are
// converted before comparing. The list is taken by value, which leaves the caller's untouched.
std::vector<std::string> HostPaths(std::vector<std::string> gamePaths) {
  for (std::string& path : gamePaths) path = RecordingKit::HostPath(path);
  return gamePaths;
}

}  // namespace

TEST_F(GameFrameTest, StartUpLoadsEveryFileInOrderThenRunsTheTitle) {
  kit.closeAfterPresents = 30 + 5;
  EXPECT_EQ(game->Run(), 0);

  // The loading picture is not part of FilesInLoadOrder, so it is put in front. It also takes the
  // first handle, 100, which makes the first listed file 101.
  std::vector<std::string> expected = {RecordingKit::HostPath(catalog::kLoadingPicture)};
  const auto files = HostPaths(catalog::FilesInLoadOrder());
  expected.insert(expected.end(), files.begin(), files.end());
  EXPECT_EQ(kit.loadedPaths, expected);

  // Each sound is loaded once, and its slot holds the handle of its own file
  // (handles are given out in load order from 100).
  ASSERT_EQ(SoundSlots.size(), catalog::kSounds.size());
  for (std::size_t slot = 0; slot < catalog::kSounds.size(); ++slot) {
    const std::string path = RecordingKit::HostPath(catalog::kSounds[slot]);
    SCOPED_TRACE(path);
    EXPECT_EQ(std::count(kit.loadedPaths.begin(), kit.loadedPaths.end(), path), 1);
    const auto at = std::find(kit.loadedPaths.begin(), kit.loadedPaths.end(), path);
    EXPECT_EQ(SoundSlots[slot], static_cast<int>(at - kit.loadedPaths.begin()) + 100);
  }

  EXPECT_EQ(game->Scene, 2);
  EXPECT_EQ(kit.Calls("Present").size(), 35u);
  EXPECT_EQ(FrameCount, 5u);
  EXPECT_EQ(kit.Calls("End").size(), 1u);
  EXPECT_TRUE(kit.Calls("ShowMessage").empty());
}

TEST_F(GameFrameTest, AnimationSetsHoldTheirFramesInTableOrder) {
  // Closing on the last start-up present ends the run with everything loaded and no game frame
  // played.
  kit.closeAfterPresents = 30;
  ASSERT_EQ(game->Run(), 0);
  // Handles are given out in load order, so a path's handle is 100 + its position.
  auto handle = [&](const std::string& gamePath) {
    const auto it =
        std::find(kit.loadedPaths.begin(), kit.loadedPaths.end(), RecordingKit::HostPath(gamePath));
    // A path that was never loaded gives 100 plus the number of loaded files, a handle no file
    // holds, so the comparison fails.
    return static_cast<int>(it - kit.loadedPaths.begin()) + 100;
  };
  // Each look fills its own set of its table with its files in its frame order.
  for (const catalog::EnemyLookGroup& look : catalog::kEnemyLooks) {
    SCOPED_TRACE(look.folder);
    // The look's number is its distance from the start of kEnemyLooks, which works only because
    // the loop variable is a reference into that array; a copy would have an unrelated address.
    const int set = catalog::LookSet(static_cast<EnemyLook>(&look - catalog::kEnemyLooks.data()));
    const AnimTable& table =
        look.boss ? game->EnemyGroup.BossAnimTable : game->EnemyGroup.EnemyAnimTable;
    ASSERT_LT(set, table.SetCount());
    std::vector<int> frames;
    for (int file : look.frameOrder) {
      // A 0 in frameOrder names no file and adds no frame; the other numbers keep their order.
      if (file != 0) frames.push_back(handle(catalog::EnemyLookFile(look, file)));
    }
    EXPECT_EQ(table.Set(set).images, frames);
    EXPECT_EQ(table.Set(set).period, look.period);
  }
  // Set 0 stays empty in both enemy tables.
  EXPECT_TRUE(game->EnemyGroup.EnemyAnimTable.Set(0).images.empty());
  EXPECT_TRUE(game->EnemyGroup.BossAnimTable.Set(0).images.empty());
  const auto& ship = game->PlayerGroup.AnimTable;
  ASSERT_EQ(ship.SetCount(), 3);
  EXPECT_EQ(ship.Set(0).images.size(), 4u);
  EXPECT_EQ(ship.Set(2).images,
            (std::vector<int>{handle("media\\Images\\MAIN\\Chara\\jiki\\jiki_right_1.png"),
                              handle("media\\Images\\MAIN\\Chara\\jiki\\jiki_right_2.png")}));
  EXPECT_EQ(ship.Set(1).period, 6);
}

TEST_F(GameFrameTest, FirstFailingFileStopsTheLoadWithOneMessage) {
  // A sound, a picture in the middle and the last file of all.
  const std::vector<std::string> files = catalog::FilesInLoadOrder();
  const std::string cases[] = {
      catalog::kSounds[sound_slot::kTitleTuneNormal],
      "media\\Images\\MAIN\\Chara\\teki\\me\\1.png",
      files.back(),
  };
  for (const std::string& failing : cases) {
    SCOPED_TRACE(failing);
    const auto at = std::find(files.begin(), files.end(), failing);
    ASSERT_NE(at, files.end());
    // A kit and a game per case keep the logs apart, so one message means one in this case. SetUp
    // runs once per test, so the globals are reset here by hand.
    RecordingKit caseKit;
    caseKit.failingPaths = {RecordingKit::HostPath(failing)};
    auto caseGame = std::make_unique<ShootGame>();
    ResetGlobals();
    EXPECT_EQ(caseGame->Run(), 1);
    // The loading picture, every file before the failing one, and that one.
    ASSERT_EQ(caseKit.loadedPaths.size(), 1 + static_cast<std::size_t>(at - files.begin()) + 1);
    EXPECT_EQ(caseKit.loadedPaths.back(), RecordingKit::HostPath(failing));
    const auto messages = caseKit.Calls("ShowMessage");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].path, "メッセージ|ファイルの読み込みエラー");
    EXPECT_TRUE(caseKit.Calls("End").empty());
    EXPECT_EQ(caseGame->Scene, 0);
  }
}

TEST_F(GameFrameTest, KitThatCannotStartEndsAtOnce) {
  kit.initResult = -1;
  // Run hands back the kit's own -1, distinct from the 1 of a failed load.
  EXPECT_EQ(game->Run(), -1);
  EXPECT_TRUE(kit.loadedPaths.empty());
  EXPECT_TRUE(kit.Calls("Present").empty());
  EXPECT_TRUE(kit.Calls("End").empty());
}

TEST_F(GameFrameTest, QuitSceneEndsTheLoopBeforeAnotherFrame) {
  // The limit lies far beyond the expected 33 presents, so scene 7 is what stops the loop.
  kit.closeAfterPresents = 1000;
  game->AfterFramePresented = [this] {
    if (FrameCount == 3) game->ChangeScene(7);
  };
  EXPECT_EQ(game->Run(), 0);
  EXPECT_EQ(game->QuitRequested, 1);
  EXPECT_EQ(FrameCount, 3u);
  // 30 start-up presents and three frames: the change made after the third present lets no fourth
  // begin.
  EXPECT_EQ(kit.Calls("Present").size(), 33u);
  EXPECT_EQ(kit.Calls("End").size(), 1u);
}

TEST_F(GameFrameTest, ChangingToTheCurrentSceneChangesNothing) {
  game->ChangeScene(3);
  ColorPercent = 40.0f;
  // The first change sets the brightness as well. Clearing the log and setting 40 in between means
  // that whatever is found afterwards comes from the second call.
  kit.ClearCalls();
  game->ChangeScene(3);
  EXPECT_TRUE(kit.Calls("SetBright").empty());
  EXPECT_EQ(ColorPercent, 40.0f);
}

TEST_F(GameFrameTest, EveryChangeRestoresFullBrightness) {
  // No scene follows itself in this list, since such a change would make no SetBright call at all.
  for (int scene : {2, 1, 3, 6, 2, 7}) {
    kit.ClearCalls();
    game->ChangeScene(scene);
    const auto bright = kit.Calls("SetBright");
    ASSERT_FALSE(bright.empty()) << scene;
    // Only the first call is compared, so a scene may set another brightness after the reset.
    EXPECT_EQ(bright.front().args, (std::vector<double>{255, 255, 255})) << scene;
  }
}

TEST_F(GameFrameTest, TitleShowsTheBetterOfBestAndLastRun) {
  struct Case {
    float bestColor;
    int bestScore;
    float runColor;
    int runScore;
    float shownColor;
    int shownScore;
  };
  const Case cases[] = {
      {50.0f, 800, 30.0f, 200, 50.0f, 800},  // a worse run keeps both best values
      {50.0f, 800, 70.0f, 900, 70.0f, 900},  // a better run replaces both
      {50.0f, 800, 70.0f, 100, 70.0f, 800},  // each value on its own
      {100.0f, 9999, 7.5f, 0, 100.0f, 9999},
  };
  for (const Case& c : cases) {
    // ColorPercent and Score serve two purposes: on the title they are the best values shown,
    // during a run the current ones. Leaving the title stores them in the game, and coming back
    // compares each with its stored best. In the third case 50 and 800 meet a run of 70 and 100,
    // and the title shows 70 and 800.
    ShootGame g;
    g.ChangeScene(2);
    ColorPercent = c.bestColor;
    Score = c.bestScore;
    g.ChangeScene(3);  // the title's values become the best ones; the run starts from zero
    EXPECT_EQ(g.BestColorPercent, c.bestColor);
    EXPECT_EQ(g.BestScore, c.bestScore);
    EXPECT_EQ(ColorPercent, 0.0f);
    EXPECT_EQ(Score, 0);
    ColorPercent = c.runColor;
    Score = c.runScore;
    g.ChangeScene(2);
    EXPECT_EQ(ColorPercent, c.shownColor);
    EXPECT_EQ(Score, c.shownScore);
  }
}

TEST_F(GameFrameTest, EndingStartsOnItsFirstPage) {
  // A page left over from earlier, so that a 0 afterwards must come from the scene change.
  game->StoryPage = 2;
  game->ChangeScene(6);
  EXPECT_EQ(game->StoryPage, 0);
  EXPECT_EQ(game->Scene, 6);
}
