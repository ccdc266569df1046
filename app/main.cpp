// The program entry: reads the command line, sets up the kit (a window or the
// headless runner), runs the game and reports how it ended.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/output_file.h"
#include "app/shoot_game.h"
#include "app/trace.h"
#include "platform/kit_backend.h"
#include "platform/media_path.h"
#include "platform/message_text.h"
#include "platform/output_target.h"
#include "platform/sdl_kit.h"
#include "platform/stop_signals.h"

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

// The message may quote names and values from the command line: their control
// bytes are shown escaped.
int Fail(const std::string& message) {
  std::fprintf(stderr, "chroma-canon: %s\n%s", EscapeControlBytes(message).c_str(), UsageText());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  CatchStopSignals();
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
  const std::pair<const std::string*, const char*> outputs[] = {
      {&options->traceFile, "the trace"}, {&options->recordFile, "the recording"}};
  for (const auto& [path, what] : outputs) {
    if (path->empty()) continue;
    if (const auto fault = OutputPathFault(*path)) {
      return Fail(std::string("cannot write ") + what + " " + *path + ": " + *fault);
    }
  }
  for (const auto& [frame, path] : options->screenshots) {
    if (const auto fault = OutputPathFault(path)) {
      return Fail("cannot write the screenshot " + path + ": " + *fault);
    }
  }
  // Opened without emptying them, so that a start refused even now changes no file.
  OutputFile trace;
  OutputFile record;
  const bool opened =
      (options->traceFile.empty() || trace.Open(options->traceFile, "the trace", error)) &&
      (options->recordFile.empty() || record.Open(options->recordFile, "the recording", error));
  if (!opened) {
    trace.Abandon();
    record.Abandon();
    return Fail(error);
  }
  if (const int stop = StopSignalCaught(); stop != 0) {
    trace.Abandon();
    record.Abandon();
    return 128 + stop;
  }
  trace.Begin();
  record.Begin();
  bool screenshotLost = false;
  config.screenshotLost = &screenshotLost;

  // With an output on standard output, the game's own lines go to standard
  // error, so that the output stays whole.
  bool outputOnStandardOutput = trace.IsStandardOutput() || record.IsStandardOutput();
  for (const auto& [frame, path] : options->screenshots) {
    if (ResolveOutputName(path).descriptor == 1) outputOnStandardOutput = true;
  }
  std::FILE* info = outputOnStandardOutput ? stderr : stdout;
  config.statsOut = info;

  // A recording is written as it is made, so that a run cut short keeps it.
  std::optional<InputScriptWriter> recording;
  if (record.IsOpen()) {
    recording.emplace(record.Stream());
    config.record = [&recording, &record, headless = options->headless](std::uint32_t keys) {
      // A headless run exists for its outputs: it ends when one is lost.
      if (recording->Add(keys) && !record.Flush() && headless) KitRequestClose();
    };
  }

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
    std::fprintf(info, "chroma-canon: recording with --seed %u\n", seed);
    seedShown = info != stdout || FlushStandardOutput();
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
    game->AfterFramePresented = [&trace, &game, headless = options->headless] {
      WriteTraceLine(trace.Stream(), *game);
      if (!trace.Flush() && headless) KitRequestClose();
    };
  }
  const int result = game->Run();
  game.reset();

  bool complete = trace.Close();
  if (record.IsOpen()) {
    recording->Finish();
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
                 static_cast<unsigned long long>(presents), EscapeControlBytes(path).c_str());
    complete = false;
  }
  KitUseBackend(nullptr, seed);
  if (result != 0) return 1;
  // A run stopped by a signal before its last frame did not finish, whatever
  // it wrote: the status says so as shells expect, 128 + the signal.
  const int stop = StopSignalCaught();
  if (stop != 0 && !(options->frames != 0 && presents >= options->frames)) {
    std::fprintf(stderr, "chroma-canon: stopped by %s after %llu frames\n", StopSignalName(stop),
                 static_cast<unsigned long long>(presents));
    return 128 + stop;
  }
  return complete ? 0 : kOutputLost;
}
