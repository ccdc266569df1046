// Every file of the media folder missing or damaged: the game must take the
// load-error path (message, path on standard error, failure status), never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/catalog.h"
#include "platform/media_path.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"

namespace {

std::string HostName(const std::string& gamePath) {
  return HostMediaPath("", gamePath).substr(2);
}

void ExpectLoadError(const GameRun& run, const std::string& gamePath) {
  EXPECT_EQ(run.status, 1) << gamePath << "\n" << run.stderrText;
  EXPECT_TRUE(run.trace.empty()) << gamePath;
  EXPECT_NE(run.stderrText.find("ファイルの読み込みエラー"), std::string::npos) << gamePath;
  EXPECT_NE(run.stderrText.find(HostName(gamePath)), std::string::npos) << gamePath << "\n"
                                                                        << run.stderrText;
}

}  // namespace

TEST(MediaFaults, EveryMissingFileTakesTheLoadErrorPath) {
  const std::string full = FixtureMediaRoot();
  for (const std::string& gamePath : catalog::FilesInLoadOrder()) {
    const std::string host = HostMediaPath(full, gamePath);
    const std::string kept = host + ".away";
    std::filesystem::rename(host, kept);
    ExpectLoadError(RunGame({"--frames", "40"}, full), gamePath);
    std::filesystem::rename(kept, host);
  }
}

TEST(MediaFaults, DamagedPicturesAndSoundsTakeTheLoadErrorPath) {
  struct Case {
    const char* gamePath;
    const char* damage;
  };
  const Case cases[] = {
      {"media\\Images\\Font\\cnt_3.png", "truncated"},
      {"media\\Images\\TITLE\\TitleRogo.png", "garbage"},
      {"media\\Images\\ED\\ED_2.png", "empty"},
      {"media\\Sounds\\Effect\\teki_down.mp3", "garbage"},
      {"media\\Sounds\\BGM\\bgm_krmm2.mp3", "large garbage"},
      {"media\\Sounds\\Effect\\kettei.mp3", "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gamePath) + " " + c.damage);
    const std::string root = MakeFixtureMedia(ScratchDir("damaged"));
    const std::string host = HostMediaPath(root, c.gamePath);
    const std::string damage = c.damage;
    if (damage == "truncated") {
      std::filesystem::resize_file(host, 40);  // the header survives, the pixels do not
    } else {
      const std::size_t size = damage == "empty" ? 0 : damage == "garbage" ? 4096 : 600 * 1024;
      std::ofstream out(host, std::ios::binary | std::ios::trunc);
      for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    ExpectLoadError(RunGame({"--frames", "40"}, root), c.gamePath);
  }
}
