// The program entry: reads the command line, sets up the kit (a window or the
// headless runner), runs the game and reports how it ended.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/shoot_game.h"
#include "app/trace.h"
#include "platform/kit_backend.h"
#include "platform/media_path.h"
#include "platform/sdl_kit.h"

namespace {

constexpr int kUsageError = 2;

std::string ExecutableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::string dir(base);
  SDL_free(base);
  return dir;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "shootgame: %s\n%s", message.c_str(), UsageText());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return Fail(error);
  if (options->help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("shootgame %s\n", SHOOT_VERSION);
    return 0;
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
      std::fprintf(stderr, "shootgame: %s\n", error.c_str());
      return kUsageError;
    }
  }

  std::ofstream trace;
  if (!options->traceFile.empty()) {
    trace.open(options->traceFile);
    if (!trace) {
      std::fprintf(stderr, "shootgame: cannot write the trace %s\n", options->traceFile.c_str());
      return kUsageError;
    }
  }

  InputScript recording;
  if (!options->recordFile.empty()) config.record = &recording;

  std::uint32_t seed = 1;
  if (options->seed) {
    seed = *options->seed;
  } else if (!options->headless) {
    seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() &
                                      0xFFFFFFFF);
  }
  if (!options->recordFile.empty()) {
    std::printf("shootgame: recording with --seed %u\n", seed);
  }

  const std::string exeDir = ExecutableDir();
  const std::vector<std::string> installed = {
      (std::filesystem::path(exeDir) / ".." / "share" / "shootgame").lexically_normal().string(),
      SHOOT_INSTALL_DATADIR};
  const std::string mediaRoot = FindMediaRoot(options->mediaDir, exeDir, installed);
  KitSetMediaRoot(mediaRoot.empty() ? std::string(1, '.') : mediaRoot);

  auto backend = MakeSdlKit(std::move(config));
  KitUseBackend(backend.get(), seed);

  auto game = std::make_unique<ShootGame>();
  if (trace.is_open()) {
    KitLogSounds(true);
    game->AfterFramePresented = [&trace, &game] { WriteTraceLine(trace, *game); };
  }
  const int result = game->Run();
  game.reset();

  if (!options->recordFile.empty()) {
    std::ofstream out(options->recordFile);
    WriteInputScript(out, recording);
    if (!out) std::fprintf(stderr, "shootgame: cannot write %s\n", options->recordFile.c_str());
  }
  KitUseBackend(nullptr, seed);
  return result == 0 ? 0 : 1;
}
