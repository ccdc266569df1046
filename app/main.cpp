// The program entry: reads the command line, sets up the kit (a window or the
// headless runner), runs the game and reports how it ended.
#include <SDL2/SDL.h>
#include <unistd.h>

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
#include "platform/headless/headless_kit.h"
#include "platform/kit_backend.h"
#include "platform/media_path.h"
#include "platform/message_text.h"
#include "platform/output_target.h"
#include "platform/stop_signals.h"
#include "platform/window/window_kit.h"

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

// --help and --version print and end the program; help wins when both are asked.
int PrintHelpOrVersion(const GameOptions& options) {
  if (options.help) {
    std::fputs(UsageText(), stdout);
  } else {
    std::printf("chroma-canon %s\n", SHOOT_VERSION);
  }
  return FlushStandardOutput() ? 0 : kOutputLost;
}

SdlKitConfig KitConfigFor(const GameOptions& options) {
  SdlKitConfig config;
  config.run.frameLimit = options.frames;
  config.run.screenshots = options.screenshots;
  config.fullscreen = options.fullscreen;
  config.scale = options.scale;
  config.sound = options.settings;
  config.keys = options.keys;
  config.stats = options.stats;
  return config;
}

// Every output is checked before the run; none may overwrite another or the
// input script (a recording over its own script would cut it to the part played).
std::optional<std::string> OutputsFault(const GameOptions& options) {
  std::vector<std::pair<std::string, std::string>> files;
  if (!options.inputFile.empty()) files.emplace_back("--input", options.inputFile);
  if (!options.traceFile.empty()) files.emplace_back("--trace", options.traceFile);
  if (!options.recordFile.empty()) files.emplace_back("--record", options.recordFile);
  for (const auto& [frame, path] : options.screenshots) {
    files.emplace_back("--screenshot " + std::to_string(frame), path);
  }
  if (auto shared = SharedFileFault(files)) return shared;
  const std::pair<const std::string*, const char*> outputs[] = {
      {&options.traceFile, "the trace"}, {&options.recordFile, "the recording"}};
  for (const auto& [path, what] : outputs) {
    if (path->empty()) continue;
    if (const auto fault = OutputPathFault(*path)) {
      return std::string("cannot write ") + what + " " + *path + ": " + *fault;
    }
  }
  for (const auto& [frame, path] : options.screenshots) {
    if (const auto fault = OutputPathFault(path)) {
      return "cannot write the screenshot " + path + ": " + *fault;
    }
  }
  return std::nullopt;
}

// What the run writes as it goes.
struct RunOutputs {
  OutputFile trace;
  OutputFile record;
  std::optional<InputScriptWriter> recording;
  bool screenshotLost = false;

  // Opened without emptying them, so that a start refused even now changes no
  // file; on a fault, whatever was opened is abandoned.
  bool Open(const GameOptions& options, std::string& error) {
    const bool opened =
        (options.traceFile.empty() || trace.Open(options.traceFile, "the trace", error)) &&
        (options.recordFile.empty() || record.Open(options.recordFile, "the recording", error));
    if (!opened) Abandon();
    return opened;
  }
  void Abandon() {
    trace.Abandon();
    record.Abandon();
  }
  void Begin() {
    trace.Begin();
    record.Begin();
  }
  // False when anything written was lost.
  bool Close() {
    bool complete = trace.Close();
    if (record.IsOpen()) {
      recording->Finish();
      complete = record.Close() && complete;
    }
    return complete;
  }
};

// With an output on standard output, the game's own lines go to standard
// error, so that the output stays whole.
std::FILE* InfoStream(const GameOptions& options, const RunOutputs& outputs) {
  bool outputOnStandardOutput =
      outputs.trace.IsStandardOutput() || outputs.record.IsStandardOutput();
  for (const auto& [frame, path] : options.screenshots) {
    if (ResolveOutputName(path).descriptor == STDOUT_FILENO) outputOnStandardOutput = true;
  }
  return outputOnStandardOutput ? stderr : stdout;
}

// A recording is written as it is made, so that a run cut short keeps it.
void RecordAsPlayed(RunOutputs& outputs, bool headless, SdlKitConfig& config) {
  if (!outputs.record.IsOpen()) return;
  outputs.recording.emplace(outputs.record.Stream());
  config.run.record = [&outputs, headless](std::uint32_t keys) {
    // A headless run exists for its outputs: it ends when one is lost.
    if (outputs.recording->Add(keys) && !outputs.record.Flush() && headless) KitRequestClose();
  };
}

// The seed asked for; headless runs repeat themselves by default, the window
// plays a new game every time.
std::uint32_t ChooseSeed(const GameOptions& options) {
  if (options.seed) return *options.seed;
  if (options.headless) return 1;
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() &
                                    0xFFFFFFFF);
}

// Without its seed a recording does not replay: losing this line loses output.
bool ShowRecordingSeed(const RunOutputs& outputs, std::FILE* info, std::uint32_t seed) {
  if (!outputs.record.IsOpen()) return true;
  std::fprintf(info, "chroma-canon: recording with --seed %u\n", seed);
  return info != stdout || FlushStandardOutput();
}

void UseMediaRoot(const GameOptions& options) {
  const std::string exeDir = ExecutableDir();
  const std::vector<std::string> installed =
      InstalledDataFolders(exeDir, SHOOT_DATADIR_FROM_BINDIR, SHOOT_INSTALL_DATADIR);
  const std::string mediaRoot = FindMediaRoot(options.mediaDir, exeDir, installed);
  KitSetMediaRoot(mediaRoot.empty() ? std::string(1, '.') : mediaRoot);
}

// Runs the game to its end, writing a trace line after every presented frame
// when one is asked for; returns the game's status.
int RunGame(OutputFile& trace, bool headless, const GameSettings& settings) {
  auto game = std::make_unique<ShootGame>();
  game->Settings = settings;
  if (trace.IsOpen()) {
    KitLogSounds(true);
    game->AfterFramePresented = [&trace, &game, headless] {
      WriteTraceLine(trace.Stream(), *game);
      // A headless run exists for its outputs: it ends when one is lost.
      if (!trace.Flush() && headless) KitRequestClose();
    };
  }
  return game->Run();
}

// A screenshot of a frame the run never reached is lost output too; false,
// said on standard error, for each one. A run that failed to start has
// already said why.
bool ScreenshotsReached(const GameOptions& options, int result, std::uint64_t presents) {
  bool reached = true;
  for (const auto& [frame, path] : options.screenshots) {
    if (result != 0 || frame <= presents) continue;
    std::fprintf(stderr,
                 "chroma-canon: the run ended after %llu frames, before the screenshot %s\n",
                 static_cast<unsigned long long>(presents), EscapeControlBytes(path).c_str());
    reached = false;
  }
  return reached;
}

// A run stopped by a signal before its last frame did not finish, whatever
// it wrote: the status says so as shells expect, 128 + the signal.
int ExitStatus(const GameOptions& options, int result, bool complete, std::uint64_t presents) {
  if (result != 0) return 1;
  const int stop = StopSignalCaught();
  if (stop != 0 && !(options.frames != 0 && presents >= options.frames)) {
    std::fprintf(stderr, "chroma-canon: stopped by %s after %llu frames\n", StopSignalName(stop),
                 static_cast<unsigned long long>(presents));
    return 128 + stop;
  }
  return complete ? 0 : kOutputLost;
}

}  // namespace

int main(int argc, char** argv) {
  CatchStopSignals();
  std::string error;
  const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return Fail(error);
  if (options->help || options->version) return PrintHelpOrVersion(*options);

  SdlKitConfig config = KitConfigFor(*options);
  if (!options->inputFile.empty()) {
    config.run.replay = InputScript::Load(options->inputFile, error);
    if (!config.run.replay) {
      std::fprintf(stderr, "chroma-canon: %s\n", error.c_str());
      return kUsageError;
    }
  }
  if (const auto fault = OutputsFault(*options)) return Fail(*fault);
  RunOutputs outputs;
  if (!outputs.Open(*options, error)) return Fail(error);
  if (const int stop = StopSignalCaught(); stop != 0) {
    outputs.Abandon();
    return 128 + stop;
  }
  outputs.Begin();
  config.screenshotLost = &outputs.screenshotLost;
  std::FILE* info = InfoStream(*options, outputs);
  config.statsOut = info;
  RecordAsPlayed(outputs, options->headless, config);

  const std::uint32_t seed = ChooseSeed(*options);
  const bool seedShown = ShowRecordingSeed(outputs, info, seed);
  UseMediaRoot(*options);
  auto backend =
      options->headless ? MakeHeadlessKit(std::move(config)) : MakeWindowKit(std::move(config));
  KitUseBackend(backend.get(), seed);
  const int result = RunGame(outputs.trace, options->headless, options->settings);

  const bool closed = outputs.Close();
  const std::uint64_t presents = KitGetStats().presents;
  const bool reached = ScreenshotsReached(*options, result, presents);
  const bool complete = !outputs.screenshotLost && seedShown && closed && reached;
  KitUseBackend(nullptr, seed);
  return ExitStatus(*options, result, complete, presents);
}
