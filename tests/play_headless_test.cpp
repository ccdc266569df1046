// Real play through the whole program: from the title into play, the slide-in,
// steering and volleys, a hit that refills the gauge, bombs, and game over.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/catalog.h"
#include "support/game_runner.h"
#include "support/title_into_play.h"

namespace {

// From the title into play; then the
// given keys for the rest of the run (the slide-in ignores them).
std::string IntoPlayThen(const std::string& name, const std::string& keys) {
  return WriteScript(name, TitleIntoPlay() + "5000 " + keys + "\n");
}

std::size_t FirstPlayLine(const GameRun& run) {
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    if (run.trace[i].Num("scene") == 3) return i;
  }
  return run.trace.size();
}

bool Played(const TraceLine& line, int slot) {
  return line.TimesPlayed(slot) > 0;
}

}  // namespace

TEST(PlayHeadless, TheShipSlidesInThenClimbsAndFiresAVolleyEveryThirtyFrames) {
  const GameRun run =
      RunGame({"--frames", "700", "--seed", "3", "--input", IntoPlayThen("climb.txt", "UP+Z")});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::size_t start = FirstPlayLine(run);
  ASSERT_LT(start + 200, run.trace.size()) << "play never started";

  const TraceLine& first = run.trace[start];
  EXPECT_EQ(first.Num("shipX"), -20);
  EXPECT_EQ(first.Num("shipY"), 409);
  EXPECT_EQ(first.Num("lives"), 2);
  EXPECT_EQ(first.Num("score"), 0);
  EXPECT_EQ(first.Num("cp"), 0);
  for (std::size_t k = 1; k <= 50; ++k) {
    const TraceLine& line = run.trace[start + k];
    ASSERT_EQ(line.Num("control"), 0) << line.text;
    ASSERT_EQ(line.Num("shipX"), 2.0 * static_cast<double>(k - 1)) << line.text;
    ASSERT_EQ(line.Num("shipY"), 409) << line.text;
    ASSERT_EQ(line.Num("shots"), 2) << "the two options";
    ASSERT_FALSE(Played(line, sound_slot::kShipShot)) << line.text;
  }
  const std::size_t control = start + 51;
  const TraceLine& handBack = run.trace[control];
  EXPECT_EQ(handBack.Num("control"), 1) << handBack.text;
  EXPECT_EQ(handBack.Num("shipX"), 100);
  EXPECT_EQ(handBack.Num("shipY"), 404) << "steered in the frame control came back";
  EXPECT_TRUE(Played(handBack, sound_slot::kShipShot));
  EXPECT_EQ(handBack.Num("shots"), 6) << "two options and four notes";

  std::vector<std::size_t> volleys;
  for (std::size_t i = control; i < control + 100; ++i) {
    const TraceLine& line = run.trace[i];
    const double wantY = std::max(100.0, 404.0 - 5.0 * static_cast<double>(i - control));
    ASSERT_EQ(line.Num("shipY"), wantY) << line.text;
    ASSERT_EQ(line.Num("shipX"), 100);
    if (Played(line, sound_slot::kShipShot)) volleys.push_back(i - control);
  }
  EXPECT_EQ(volleys, (std::vector<std::size_t>{0, 30, 60, 90})) << "empty gauge: every 30 frames";
}

TEST(PlayHeadless, AHitRefillsTheGaugeAndHeldBombsSpendItUntilTheLastLifeEndsTheGame) {
  const GameRun run =
      RunGame({"--frames", "3000", "--seed", "3", "--input", IntoPlayThen("bombs.txt", "X")});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto& trace = run.trace;
  const auto livesAt = [&](double lives) {
    return static_cast<std::size_t>(
        std::find_if(trace.begin(), trace.end(),
                     [&](const TraceLine& l) { return l.Num("lives") == lives; }) -
        trace.begin());
  };
  const std::size_t firstHit = livesAt(1);
  const std::size_t lastHit = livesAt(0);
  ASSERT_LT(lastHit + 60, trace.size()) << "the parked ship was expected to be hit twice";

  // No bomb without gauge before the hit; the hit refills it and clears the screen.
  for (std::size_t i = FirstPlayLine(run); i < firstHit; ++i)
    ASSERT_FALSE(Played(trace[i], sound_slot::kBomb));
  const TraceLine& hit = trace[firstHit];
  EXPECT_TRUE(Played(hit, sound_slot::kShipDown));
  EXPECT_EQ(hit.Num("cp"), 100);
  EXPECT_EQ(hit.Num("shipX"), -20);
  EXPECT_EQ(hit.Num("control"), 0);
  EXPECT_EQ(hit.Num("enemies"), 0);
  EXPECT_EQ(hit.Num("bullets"), 0);

  // The held key bombs as soon as the slide-in hands control back, and goes on
  // bombing while the gauge allows: every ring of a bomb takes one point, a
  // bomb starts only with 25 points or more, and what is left at the end is
  // not enough for another.
  const std::size_t bomb = firstHit + 51;
  EXPECT_EQ(trace[bomb].Num("control"), 1);
  EXPECT_TRUE(Played(trace[bomb], sound_slot::kBomb)) << trace[bomb].text;
  EXPECT_EQ(trace[bomb].Num("bullets"), 0);
  int bombs = 0;
  for (std::size_t i = bomb; i < lastHit; ++i) {
    const double before = trace[i - 1].Num("cp");
    const double now = trace[i].Num("cp");
    if (Played(trace[i], sound_slot::kBomb)) {
      ++bombs;
      EXPECT_GE(before, 25) << trace[i].text;
    }
    EXPECT_TRUE(now == before || now == before - 1) << trace[i].text;
  }
  EXPECT_GE(bombs, 2);
  EXPECT_LT(trace[lastHit - 1].Num("cp"), 25) << "the held key spent what the gauge allowed";

  // The last life: the invisible ship slides in, then the game-over run starts.
  EXPECT_EQ(trace[lastHit].Num("gameOver"), 1);
  const TraceLine& over = trace[lastHit + 51];
  EXPECT_EQ(over.Num("stagePhase"), 8) << over.text;
  EXPECT_EQ(over.Num("bgm"), sound_slot::kGameOverMusic);
  EXPECT_EQ(over.Num("control"), 0);
  EXPECT_GE(over.Num("enemies"), 1) << "the large drifter";
  EXPECT_NE(trace[lastHit + 50].Num("bgm"), sound_slot::kGameOverMusic)
      << "not before the slide-in has ended";
}

// The frame the slide-in ends after the last life, control is on for that one
// frame: the dead ship must not fire or bomb with the keys held through it.
TEST(PlayHeadless, HeldFireAndBombKeysDoNothingOnceTheLastLifeIsLost) {
  const GameRun run = RunGame(
      {"--frames", "3200", "--seed", "3", "--input", IntoPlayThen("dead-ship.txt", "RIGHT+Z+X")});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto& trace = run.trace;
  const auto lastHit = static_cast<std::size_t>(
      std::find_if(trace.begin(), trace.end(),
                   [](const TraceLine& l) { return l.Num("lives") == 0; }) -
      trace.begin());
  ASSERT_LT(lastHit + 400, trace.size()) << "the ship was expected to lose its last life";
  const double finalScore = trace[lastHit].Num("score");
  ASSERT_GT(finalScore, 100) << "a bomb's price must be visible in the score";

  bool bombedBefore = false;
  for (std::size_t i = FirstPlayLine(run); i < lastHit; ++i)
    bombedBefore |= Played(trace[i], sound_slot::kBomb);
  EXPECT_TRUE(bombedBefore) << "the held keys bomb while the ship lives";

  const TraceLine& over = trace[lastHit + 51];
  ASSERT_EQ(over.Num("stagePhase"), 8) << over.text;
  EXPECT_EQ(trace[lastHit + 50].Num("control"), 0);
  // Until the game-over run hands over to the title.
  std::size_t i = lastHit;
  for (; i < trace.size() && trace[i].Num("scene") == 3; ++i) {
    const TraceLine& line = trace[i];
    ASSERT_FALSE(Played(line, sound_slot::kShipShot)) << line.text;
    ASSERT_FALSE(Played(line, sound_slot::kBomb)) << line.text;
    ASSERT_EQ(line.Num("score"), finalScore) << line.text;
    if (i > lastHit + 51) {
      ASSERT_LE(line.Num("shots"), 2) << "the two options, no bomb fragments: " << line.text;
    }
  }
  EXPECT_LT(i, trace.size()) << "the game-over run was expected to end";
}
