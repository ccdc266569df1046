/*
 * Steps the stage script frame by frame on a full ShootGame and checks both the game's fields and
 * the calls the recording kit took down. A test enters a phase by writing the fields directly,
 * then advances with Frame or RunUntil, which raise the shared StageFrame counter as the main loop
 * does. Picture positions, brightness and sounds are read back from the recorded calls, so that
 * record is cleared wherever calls of different steps must not mix. Expected frame numbers are
 * exact, so a shift in the script's timing shows up here.
 */
#include "stage/stage_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/shoot_game.h"
#include "assets/catalog.h"
#include "enemy/kinds.h"
#include "stage/stage_phases.h"
#include "stage_test_support.h"

namespace {

constexpr int kFontBase = 400;  // FontImages index i has the handle 400 + i
constexpr int kClearImage = kFontBase + font_image::kClear;
constexpr int kGameOverImage = kFontBase + font_image::kGameOver;

// The lowest drawn position before the picture first rises again.
std::vector<float>::const_iterator BounceOf(const std::vector<float>& drawnY) {
  // Screen y grows downwards, so the first decrease in value is the first rise: 0, 300, 678, 670
  // gives the iterator at 678. Positions that never decrease give drawnY.end().
  return std::adjacent_find(drawnY.begin(), drawnY.end(), std::greater<float>());
}

class StageScript : public ::testing::Test {
 protected:
  StageScript() {
    for (int i = 0; i < font_image::kCount; ++i) {
      game->FontImages[static_cast<std::size_t>(i)] = kFontBase + i;
    }
    game->Scene = 3;
    game->FadeLevel = 255;
    game->StagePhase = 1;
  }

  // One pass of the main loop as far as the stage script sees it.
  void Frame() {
    // The script sees the count before it is raised, so a script that resets StageFrame to 0
    // leaves it at 1 after this call.
    RunStageScript(*game);
    ++StageFrame;
  }

  // Runs frames until `done` holds after one; returns the StageFrame the script
  // saw on that frame, or -1 after `limit` frames.
  template <class Done>
  long RunUntil(Done done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      // Read before the frame runs, because the script may reset the counter in it. When done is
      // called the counter has already moved on, so callbacks use StageFrame - 1 for the frame
      // just drawn.
      const unsigned seen = StageFrame;
      Frame();
      if (done()) return static_cast<long>(seen);
    }
    return -1;
  }

  std::vector<std::vector<double>> Draws(const std::string& op) const {
    std::vector<std::vector<double>> args;
    for (const KitCall& call : stage.kit.Calls(op)) args.push_back(call.args);
    return args;
  }

  void StartWarning(EnemyKind boss, int fightPhase) {
    game->StagePhase = stage_phase::kBossWarning;
    // Start from a blank warning, or the fade direction and blink count of the case before would
    // carry over. The values match what the schedule leaves behind when it enters this phase.
    game->Warning = BossWarning{};
    game->Warning.cautionDue = true;
    game->Warning.comingBoss = boss;
    game->Warning.fightPhase = fightPhase;
    game->FadeLevel = 255;
  }

  // Declared before game, so the globals are reset and the sound slots filled before ShootGame is
  // built, and the kit outlives the game.
  StageKit stage;
  std::unique_ptr<ShootGame> game = std::make_unique<ShootGame>();
};

TEST_F(StageScript, WarningBlinksRedTwiceThenTheBossEnters) {
  struct Case {
    EnemyKind boss;
    int nextPhase;
  };
  for (const Case& c : {Case{EnemyKind::kBoss0, 3}, Case{EnemyKind::kBoss1, 4}}) {
    SCOPED_TRACE(KindRow(c.boss).name);
    game->EnemyGroup.BossList.Clear();
    stage.kit.ClearCalls();
    StartWarning(c.boss, c.nextPhase);
    std::vector<int> cautionFrames;
    int frame = 0;
    while (game->StagePhase == 9 && frame < 1000) {
      ++frame;
      // Comparing counts finds the frames that played a sound without clearing the record, which
      // the brightness checks below still need whole.
      const std::size_t soundsBefore = stage.kit.Calls("PlaySound").size();
      Frame();
      if (stage.kit.Calls("PlaySound").size() > soundsBefore) cautionFrames.push_back(frame);
      if (game->StagePhase == 9) {
        EXPECT_TRUE(game->EnemyGroup.BossList.Empty());
      }
    }
    EXPECT_EQ(frame, 254);
    EXPECT_EQ(game->StagePhase, c.nextPhase);
    // One caution on the first frame and one as each of the two blinks ends, the last in the frame
    // the boss enters.
    EXPECT_EQ(cautionFrames, (std::vector<int>{1, 127, 254}));
    for (int slot : stage.Slots("PlaySound")) EXPECT_EQ(slot, sound_slot::kCaution);
    ASSERT_EQ(game->EnemyGroup.BossList.Size(), 1u);
    EXPECT_EQ(game->EnemyGroup.BossList.First().enemyKind, c.boss);

    // Only the green and blue fade: the screen turns red, down to pure red.
    const auto brights = Draws("SetBright");
    // One call a frame, two on the two frames that turn from fading out to in.
    ASSERT_EQ(brights.size(), 256u);
    EXPECT_EQ(brights.front(), (std::vector<double>{255, 255, 255}));
    int darkest = 255;
    for (const auto& b : brights) {
      EXPECT_EQ(b[0], 255);
      EXPECT_EQ(b[1], b[2]);
      darkest = std::min(darkest, static_cast<int>(b[1]));
    }
    EXPECT_EQ(darkest, 0);
  }
}

TEST_F(StageScript, StagesPlayTheirMusicAndFadeIn) {
  struct Case {
    int phase;
    int fadeBefore;
    int fadeAfter;
    int musicSlot;
  };
  // Stage one brightens by 1 a frame and stage two by 5: 250 becomes 251, 0 becomes 5. The third
  // case is already at full brightness, where no brightness is set.
  for (const Case& c :
       {Case{1, 250, 251, sound_slot::kStageOneMusic}, Case{2, 0, 5, sound_slot::kStageTwoMusic},
        Case{1, 255, 255, sound_slot::kStageOneMusic}}) {
    SCOPED_TRACE("phase " + std::to_string(c.phase));
    stage.kit.ClearCalls();
    // Forget the music of the case before, since a track that still counts as current is not
    // started again.
    CurrentBgm = -1;
    game->StagePhase = c.phase;
    game->FadeLevel = c.fadeBefore;
    StageFrame = 7;  // no table entry
    RunStageScript(*game);
    RunStageScript(*game);  // the music starts only once
    EXPECT_EQ(stage.Slots("PlaySound"), std::vector<int>{c.musicSlot});
    if (c.fadeBefore == 255) {
      EXPECT_TRUE(Draws("SetBright").empty());
      EXPECT_EQ(game->FadeLevel, 255);
    } else {
      ASSERT_EQ(Draws("SetBright").size(), 2u);
      EXPECT_EQ(Draws("SetBright")[0], (std::vector<double>(3, c.fadeAfter)));
      EXPECT_GT(game->FadeLevel, c.fadeAfter);
    }
  }
}

TEST_F(StageScript, FirstBossDownShowsTheClearPictureThenStageTwoBegins) {
  CharaRecord ship;
  ship.x = 300.0f;
  game->PlayerGroup.ShipList.AppendRecord(ship);
  game->ControlEnabled = 1;
  game->StagePhase = 3;
  StageFrame = 1234;
  Frame();
  EXPECT_EQ(game->StagePhase, 3);
  game->BossDownFlag = 1;
  stage.kit.ClearCalls();
  Frame();
  EXPECT_EQ(game->StagePhase, 6);
  EXPECT_EQ(game->BossDownFlag, 0);
  EXPECT_EQ(StageFrame, 1u);  // reset, then counted by the main loop
  EXPECT_EQ(stage.Slots("StopSound").front(), sound_slot::kFirstBossMusic);
  EXPECT_EQ(stage.Slots("PlaySound"), std::vector<int>{sound_slot::kClearMusic});

  std::vector<unsigned> drawFrames;
  std::vector<float> drawnY;
  const long handOver = RunUntil([&] {
    for (const auto& d : Draws("DrawImage")) {
      EXPECT_EQ(d[2], kClearImage);
      drawFrames.push_back(StageFrame - 1);
      drawnY.push_back(static_cast<float>(d[1]));
    }
    stage.kit.ClearCalls();
    return game->StagePhase == 2;
  });
  EXPECT_EQ(handOver, 585);
  EXPECT_EQ(game->PlayerGroup.ShipList.First().x, -20.0f);
  EXPECT_EQ(game->ControlEnabled, 0);

  // It drops from (0, 0) at frame 101, bounces once on the 117th frame of its
  // fall, rises only to about 370 and falls out through the bottom; frame 500
  // is the last one drawn.
  ASSERT_FALSE(drawFrames.empty());
  EXPECT_EQ(drawFrames.front(), 101u);
  EXPECT_EQ(drawnY.front(), 0.0f);
  EXPECT_EQ(drawFrames.back(), 500u);
  EXPECT_EQ(drawFrames.size(), 400u);
  const auto bottom = BounceOf(drawnY);
  EXPECT_EQ(bottom - drawnY.begin(), 116);
  // Steps of 0.1, 0.2 and so on up to 11.6 add up to 678.6 after 116 frames, which is stage frame
  // 101 + 116 = 217.
  EXPECT_EQ(*bottom, 678.0f);  // 678.6 truncated
  const float peak = *std::min_element(bottom, drawnY.cend());
  EXPECT_NEAR(peak, 370.0f, 5.0f);
  // 768 is the screen height. The picture passes it near stage frame 101 + 285 = 386, yet it goes
  // on being drawn until frame 500.
  const auto out = std::find_if(bottom, drawnY.cend(), [](float y) { return y > 768.0f; });
  ASSERT_NE(out, drawnY.cend());
  EXPECT_NEAR(static_cast<double>(out - drawnY.begin()), 285.0, 2.0);
}

TEST_F(StageScript, SecondBossDownBringsTheThirdAtOnce) {
  game->StagePhase = 4;
  game->BossDownFlag = 1;
  // Phase 4 starts its own music before it handles the fallen boss, so the second boss's track is
  // played even though the phase ends in this frame. The third boss's track follows one frame
  // later, when phase 5 first runs.
  Frame();
  EXPECT_EQ(game->StagePhase, 5);
  EXPECT_EQ(game->BossDownFlag, 0);
  ASSERT_EQ(game->EnemyGroup.BossList.Size(), 1u);
  EXPECT_EQ(game->EnemyGroup.BossList.First().enemyKind, EnemyKind::kBoss2);
  EXPECT_EQ(stage.Slots("PlaySound"), std::vector<int>{sound_slot::kSecondBossMusic});
  Frame();
  EXPECT_EQ(stage.Slots("PlaySound"),
            (std::vector<int>{sound_slot::kSecondBossMusic, sound_slot::kThirdBossMusic}));
  EXPECT_EQ(game->EnemyGroup.BossList.Size(), 1u);
}

TEST_F(StageScript, ThirdBossDownShowsTheResultsThenTheEnding) {
  Score = 4321;
  ColorPercent = 100.0f;
  game->StagePhase = 5;
  game->BossDownFlag = 1;
  Frame();
  EXPECT_EQ(game->StagePhase, 7);
  EXPECT_EQ(StageFrame, 1u);
  EXPECT_EQ(stage.Slots("PlaySound"),
            (std::vector<int>{sound_slot::kThirdBossMusic, sound_slot::kClearMusic}));
  EXPECT_EQ(stage.Slots("StopSound").back(), sound_slot::kThirdBossMusic);

  std::vector<float> drawnY;
  long firstResults = -1;
  const long ending = RunUntil([&] {
    for (const auto& d : Draws("DrawImage")) {
      EXPECT_EQ(d[0], 256);
      drawnY.push_back(static_cast<float>(d[1]));
    }
    // drawnY already holds this frame's picture, so the stored value is a count, and firstResults
    // - 1 is the index of the picture drawn along with the first results.
    if (firstResults < 0 && !Draws("DrawStretched").empty()) {
      firstResults = static_cast<long>(drawnY.size());
    }
    stage.kit.ClearCalls();
    return game->Scene == 6;
  });
  EXPECT_EQ(ending, 928);
  EXPECT_EQ(game->EndingRoute, 0);

  const auto bottom = BounceOf(drawnY);
  EXPECT_EQ(bottom - drawnY.begin(), 116);  // the 117th frame of the fall
  EXPECT_EQ(*bottom, 678.0f);
  // The picture stops where it first rises above y = 200, about 93 frames after
  // the bounce, and the score and colour appear under it.
  ASSERT_GT(firstResults, 0);
  EXPECT_NEAR(static_cast<double>(firstResults - 1 - (bottom - drawnY.begin())), 93.0, 2.0);
  EXPECT_EQ(drawnY.back(), 199.0f);
  EXPECT_EQ(drawnY[static_cast<std::size_t>(firstResults - 1)], 199.0f);
}

TEST_F(StageScript, ResultsShowTheScoreAndTheColorDigits) {
  struct Case {
    int score;
    float percent;
    std::vector<double> digits;  // score, then colour, as FontImages handles
    int route;
  };
  // The score fills four digits with leading zeros and the colour three, cut to a whole number: 7
  // gives 0007, 57.5 gives 057 and 99.9 gives 099. The route follows the colour: 9999 points at
  // 99.9 percent still take route 1.
  const Case cases[] = {
      {4321, 100.0f, {404, 403, 402, 401, 401, 400, 400}, 0},
      {7, 57.5f, {400, 400, 400, 407, 400, 405, 407}, 1},
      {9999, 99.9f, {409, 409, 409, 409, 400, 409, 409}, 1},
      {0, 0.0f, {400, 400, 400, 400, 400, 400, 400}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    stage.kit.ClearCalls();
    Score = c.score;
    ColorPercent = c.percent;
    game->Scene = 3;
    game->StagePhase = 7;
    // Jump straight to the resting results: the picture is already above y = 200 and has no speed.
    // A FadeLevel of 1 lets the fade-out below finish in one frame.
    game->PhaseStep = 1;
    game->PicY = 150.0f;
    game->PicVY = 0.0f;
    game->FadeLevel = 1;
    StageFrame = 10;
    RunStageScript(*game);

    const auto stretched = Draws("DrawStretched");
    ASSERT_EQ(stretched.size(), 10u);
    // Boxes are left, top, right, bottom. Digits are 50 wide but set 45 apart, so neighbours
    // overlap by 5. The order counts, as each box is compared with the draw of the same index.
    const std::vector<std::vector<double>> boxes = {
        {512, 356, 562, 406}, {557, 356, 607, 406}, {602, 356, 652, 406}, {647, 356, 697, 406},
        {256, 350, 512, 414}, {512, 514, 562, 564}, {557, 514, 607, 564}, {602, 514, 652, 564},
        {647, 514, 697, 564}, {256, 450, 512, 578}};
    const std::vector<double> images = {c.digits[0],
                                        c.digits[1],
                                        c.digits[2],
                                        c.digits[3],
                                        kFontBase + font_image::kScoreCaption,
                                        c.digits[4],
                                        c.digits[5],
                                        c.digits[6],
                                        kFontBase + font_image::kPercentSign,
                                        kFontBase + font_image::kColorCaption};
    for (std::size_t i = 0; i < stretched.size(); ++i) {
      EXPECT_EQ(std::vector<double>(stretched[i].begin(), stretched[i].begin() + 4), boxes[i]);
      EXPECT_EQ(stretched[i][4], images[i]) << "picture " << i;
      EXPECT_EQ(stretched[i][5], 1);
    }
    EXPECT_EQ(game->PicY, 150.0f);  // resting

    game->PhaseStep = 2;  // fading out from 1 ends in the ending
    RunStageScript(*game);
    EXPECT_EQ(game->Scene, 6);
    EXPECT_EQ(game->EndingRoute, c.route);
  }
}

TEST_F(StageScript, GameOverWaitsUnlitThenSlidesItsPictureAndFadesToTheTitle) {
  game->StagePhase = 1;
  game->PhaseStep = 0;  // left over from an earlier game-over run
  game->PicX = -900.0f;
  game->FadeLevel = 200;
  // Sixty frames from here cover stage frames 60 to 119, past frame 100, where the picture appears
  // once PhaseStep is 3, so a start that came too early would be caught.
  StageFrame = 60;
  game->GameOverFlag = 1;

  // While the ship slides in after its last hit nothing is drawn, the screen
  // stays at full brightness and nothing spawns, even past stage frame 100.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(game->StagePhase, 8);
  EXPECT_TRUE(Draws("DrawImage").empty());
  for (const auto& b : Draws("SetBright")) EXPECT_EQ(b, (std::vector<double>{255, 255, 255}));
  EXPECT_EQ(Draws("SetBright").size(), 60u);
  EXPECT_EQ(game->Scene, 3);
  EXPECT_TRUE(game->EnemyGroup.EnemyList.Empty());

  // The play scene's game-over start.
  game->PicX = 1030.0f;
  game->PicY = 200.0f;
  game->PicVX = -5.0f;
  game->PicVY = 0.0f;
  StageFrame = 0;
  game->FadeLevel = 255;
  // With PhaseStep at 0, phase 8 just held the screen bright; 3 lets the slide and the fade run.
  game->PhaseStep = 3;
  ++StageFrame;  // the main loop's count after that frame
  stage.kit.ClearCalls();

  std::vector<unsigned> drawFrames;
  const long title = RunUntil([&] {
    for (const auto& d : Draws("DrawImage")) {
      EXPECT_EQ(d[2], kGameOverImage);
      if (drawFrames.empty()) {
        EXPECT_EQ(d[0], 1030);
        EXPECT_EQ(d[1], 200);
      }
      drawFrames.push_back(StageFrame - 1);
    }
    stage.kit.ClearCalls();
    return game->Scene == 2;
  });
  EXPECT_EQ(title, 561);
  ASSERT_FALSE(drawFrames.empty());
  EXPECT_EQ(drawFrames.front(), 100u);
  EXPECT_EQ(drawFrames.back(), 561u);
}

TEST_F(StageScript, GameOverOverridesABossDown) {
  game->StagePhase = 3;
  game->BossDownFlag = 1;
  game->GameOverFlag = 1;
  Frame();
  EXPECT_EQ(game->StagePhase, 8);
  // Game over is handled first, so the phase code that would clear this flag and start the clear
  // music does not run.
  EXPECT_EQ(game->BossDownFlag, 1);
  EXPECT_TRUE(stage.Slots("PlaySound").empty());
}

TEST_F(StageScript, UnknownPhasesDoNothing) {
  for (int phase : {0, 10, -1}) {
    game->StagePhase = phase;
    // The phases tried lie on both sides of the known range 1 to 9, and none of them may change or
    // reach the kit.
    StageFrame = 4200;
    RunStageScript(*game);
    EXPECT_EQ(game->StagePhase, phase);
  }
  EXPECT_TRUE(stage.kit.calls.empty());
}

}  // namespace
