// The program entry: reads the command line, sets up the kit (a window or the
// headless runner), runs the game and reports how it ended.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/output_file.h"
#include "app/shoot_game.h"
#include "app/trace.h"
#include "platform/kit_backend.h"
#include "platform/media_path.h"
#include "platform/sdl_kit.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputLost = 1;  // the run ended, but some of what it should have written is missing

std::string ExecutableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir(base);
  SDL_free(base);
  return dir;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "chroma-canon: %s\n%s", message.c_str(), UsageText());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return Fail(error);
  if (options->help) {
    std::fputs(UsageText(), stdout);
    return FlushStandardOutput() ? 0 : kOutputLost;
  }
  if (options->version) {
    std::printf("chroma-canon %s\n", SHOOT_VERSION);
    return FlushStandardOutput() ? 0 : kOutputLost;
  }

  SdlKitConfig config;
  config.headless = options->headless;
  config.frameLimit = options->frames;
  config.screenshots = options->screenshots;
  config.fullscreen = options->fullscreen;
  config.scale = options->scale;
  config.volume = options->volume;
  config.mute = options->mute;
  config.stats = options->stats;
  if (!options->inputFile.empty()) {
    config.replay = InputScript::Load(options->inputFile, error);
    if (!config.replay) {
      std::fprintf(stderr, "chroma-canon: %s\n", error.c_str());
      return kUsageError;
    }
  }

  // Every output is checked before the run; none may overwrite another or the
  // input script (a recording over its own script would cut it to the part played).
  std::vector<std::pair<std::string, std::string>> files;
  if (!options->inputFile.empty()) files.emplace_back("--input", options->inputFile);
  if (!options->traceFile.empty()) files.emplace_back("--trace", options->traceFile);
  if (!options->recordFile.empty()) files.emplace_back("--record", options->recordFile);
  for (const auto& [frame, path] : options->screenshots) {
    files.emplace_back("--screenshot " + std::to_string(frame), path);
  }
  if (const auto shared = SharedFileFault(files)) return Fail(*shared);
  OutputFile trace;
  OutputFile record;
  if (!options->traceFile.empty() && !trace.Open(options->traceFile, "the trace", error)) {
    return Fail(error);
  }
  if (!options->recordFile.empty() && !record.Open(options->recordFile, "the recording", error)) {
    return Fail(error);
  }
  for (const auto& [frame, path] : options->screenshots) {
    if (const auto fault = OutputPathFault(path)) {
      return Fail("cannot write the screenshot " + path + ": " + *fault);
    }
  }
  bool screenshotLost = false;
  config.screenshotLost = &screenshotLost;

  InputScript recording;
  if (record.IsOpen()) config.record = &recording;

  std::uint32_t seed = 1;
  if (options->seed) {
    seed = *options->seed;
  } else if (!options->headless) {
    seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() &
                                      0xFFFFFFFF);
  }
  // Without its seed a recording does not replay: losing this line loses output.
  bool seedShown = true;
  if (record.IsOpen()) {
    std::printf("chroma-canon: recording with --seed %u\n", seed);
    seedShown = FlushStandardOutput();
  }

  const std::string exeDir = ExecutableDir();
  const std::vector<std::string> installed =
      InstalledDataFolders(exeDir, SHOOT_DATADIR_FROM_BINDIR, SHOOT_INSTALL_DATADIR);
  const std::string mediaRoot = FindMediaRoot(options->mediaDir, exeDir, installed);
  KitSetMediaRoot(mediaRoot.empty() ? std::string(1, '.') : mediaRoot);

  auto backend = MakeSdlKit(std::move(config));
  KitUseBackend(backend.get(), seed);

  auto game = std::make_unique<ShootGame>();
  if (trace.IsOpen()) {
    KitLogSounds(true);
    game->AfterFramePresented = [&trace, &game] {
      WriteTraceLine(trace.Stream(), *game);
      trace.Check();
    };
  }
  const int result = game->Run();
  game.reset();

  bool complete = trace.Close();
  if (record.IsOpen()) {
    WriteInputScript(record.Stream(), recording);
    complete = record.Close() && complete;
  }
  complete = !screenshotLost && seedShown && complete;
  // A screenshot of a frame the run never reached is lost output too. A run
  // that failed to start has already said why.
  const std::uint64_t presents = KitGetStats().presents;
  for (const auto& [frame, path] : options->screenshots) {
    if (result != 0 || frame <= presents) continue;
    std::fprintf(stderr,
                 "chroma-canon: the run ended after %llu frames, before the screenshot %s\n",
                 static_cast<unsigned long long>(presents), path.c_str());
    complete = false;
  }
  KitUseBackend(nullptr, seed);
  if (result != 0) return 1;
  return complete ? 0 : kOutputLost;
}
