// Every file of the media folder missing or damaged: the game must take the
// load-error path (message, path on standard error, failure status), never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/catalog.h"
#include "platform/media_path.h"
#include "support/fixture_media.h"
#include "support/game_runner.h"

namespace {

// Builds the path on an empty root and drops its first two characters, so the rest can be searched
// for in an error message whichever root the game ran with.
std::string HostName(const std::string& gamePath) {
  return HostMediaPath("", gamePath).substr(2);
}

// These are EXPECT checks, so one bad run reports every mismatch and the caller still goes on. An
// empty trace means the run failed before it recorded anything.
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
  std::vector<std::string> files = catalog::FilesInLoadOrder();
  files.emplace_back(catalog::kLoadingPicture);  // shown first, loaded like the others
  for (const std::string& gamePath : files) {
    const std::string host = HostMediaPath(full, gamePath);
    const std::string kept = host + ".away";
    // Moved aside rather than deleted, because all rounds share one tree: each run must lack
    // exactly this file, and the rename below puts it back even after a failed expectation.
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
      {"media\\Images\\loading.png", "truncated"},
      {"media\\Images\\loading.png", "garbage"},
      {"media\\Images\\loading.png", "pixel byte changed"},
      {"media\\Images\\OP\\OP_2.png", "pixel byte changed"},
      {"media\\Images\\OP\\OP_3.png", "end chunk cut off"},
      {"media\\Sounds\\Effect\\teki_down.mp3", "garbage"},
      {"media\\Sounds\\BGM\\bgm_krmm2.mp3", "large garbage"},
      {"media\\Sounds\\Effect\\kettei.mp3", "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gamePath) + " " + c.damage);
    // Made again for each case, since the damage is never undone.
    const std::string root = MakeFixtureMedia(ScratchDir("damaged"));
    const std::string host = HostMediaPath(root, c.gamePath);
    const std::string damage = c.damage;
    if (damage == "truncated") {
      std::filesystem::resize_file(host, 40);  // the header survives, the pixels do not
    } else if (damage == "end chunk cut off") {
      // A PNG's closing IEND chunk is 12 bytes (length, type, checksum, no data), so the picture
      // data stays whole and only the ending is missing.
      std::filesystem::resize_file(host, std::filesystem::file_size(host) - 12);
    } else if (damage == "pixel byte changed") {
      std::fstream file(host, std::ios::binary | std::ios::in | std::ios::out);
      file.seekg(50);  // past the 33 bytes of signature and header chunk
      const int byte = file.get();
      // Reading moved the position to 51; the seek returns to 50, and a file stream also needs one
      // between a read and a write.
      file.seekp(50);
      // Flipping all eight bits guarantees a different byte while the file keeps its length.
      file.put(static_cast<char>(byte ^ 0xFF));
    } else {
      // Any other damage name, here "large garbage", gives 614400 bytes.
      const std::size_t size = damage == "empty" ? 0 : damage == "garbage" ? 4096 : 600 * 1024;
      std::ofstream out(host, std::ios::binary | std::ios::trunc);
      // A fixed pattern, the same on every run: 13, 151, 38 and so on, repeating after 251 bytes.
      for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    ExpectLoadError(RunGame({"--frames", "40"}, root), c.gamePath);
  }
}
