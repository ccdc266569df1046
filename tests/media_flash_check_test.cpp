// tools/flash_check on the built pictures, at the one stretch of a won game
// that flashes: Boss2 darting between corners below an eighth of its life.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/built_media.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"
#include "support/title_into_play.h"

namespace {

struct CheckRun {
  int status = -1;
  std::string output;
};

CheckRun RunFlashCheck(const std::string& extra) {
  const std::string scriptPath =
      WriteScript("won-flash-check.txt", TitleIntoPlay(Lives::kEndless) + WinningSweep());
  const std::string outPath = ScratchDir("flash-check") + "/out.txt";
  // From just before the boss starts to dart: five seconds of it.
  const std::string command = std::string(SHOOT_FLASH_CHECK_EXE) + " --from 74560 --frames 74900" +
                              " --seed 5 --media '" + BuiltMediaRoot() + "' --input '" +
                              scriptPath + "' " + extra + " >'" + outPath + "' 2>&1";
  CheckRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(outPath);
  std::ostringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

TEST(MediaFlashCheck, Boss2sDartingFailsWithoutReducedFlashingAndHoldsWithIt) {
  struct Case {
    const char* options;
    int status;
    const char* verdict;
    const char* general;  // the worst second of the areas' pixels
  };
  const Case cases[] = {
      {"", 1, "some windows fail", "general: worst 8 transitions"},
      {"--reduce-flashing", 0, "every window holds", "general: worst 2 transitions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const CheckRun run = RunFlashCheck(c.options);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find("frames measured: 341 (presents 74560 to 74900)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(c.verdict), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.general), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("red: worst 0 transitions"), std::string::npos) << run.output;
  }
}

}  // namespace
