// Reduced flashing over a whole won game: the same game, another picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/fixture_media.h"
#include "support/game_runner.h"
#include "support/title_into_play.h"

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every frame of a won game, Boss2's darting stretch included, traces the
// same with the mode on; only the picture of that stretch differs.
TEST(ReducedFlashing, AWonGameTracesTheSameWithTheModeOnOrOff) {
  const std::string script =
      WriteScript("won-flashes.txt", TitleIntoPlay(Lives::kEndless) + WinningSweep());
  const std::string plainShot = ScratchDir("flashes") + "/plain.png";
  const std::string calmShot = ScratchDir("flashes") + "/calm.png";
  const std::vector<std::string> args = {"--frames", "76500", "--seed", "5", "--input", script};
  std::vector<std::string> plainArgs = args;
  plainArgs.insert(plainArgs.end(), {"--screenshot", "74700:" + plainShot});
  std::vector<std::string> calmArgs = args;
  calmArgs.insert(calmArgs.end(), {"--reduce-flashing", "--screenshot", "74700:" + calmShot});
  const GameRun plain = RunGame(plainArgs);
  const GameRun calm = RunGame(calmArgs);
  ASSERT_EQ(plain.status, 0) << plain.stderrText;
  ASSERT_EQ(calm.status, 0) << calm.stderrText;
  ASSERT_EQ(plain.trace.size(), calm.trace.size());
  for (std::size_t i = 0; i < plain.trace.size(); ++i) {
    ASSERT_EQ(plain.trace[i].text, calm.trace[i].text) << "line " << i;
  }
  // The run went through the stretch, and reached the ending.
  const auto darting =
      std::count_if(plain.trace.begin(), plain.trace.end(), [](const TraceLine& l) {
        return l.Num("bossKind") == 2 && l.Num("bossPhase") == 3 && l.Num("bossLife") < 57;
      });
  EXPECT_GT(darting, 600);
  EXPECT_EQ(plain.trace.back().Num("scene"), 6);
  EXPECT_NE(FileBytes(plainShot), FileBytes(calmShot));
}

}  // namespace
