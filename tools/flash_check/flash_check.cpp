// flash-check: plays the game headless, as the game's own --headless does, and
// measures the flashes of every presented frame (flash_meter.h) as it is
// drawn, without writing any picture.
//
//   flash-check [--from N] [--warm-up F] [--per-second] GAME-OPTIONS...
//
// GAME-OPTIONS are the game's own: --media, --input, --seed, --frames (needed)
// and --reduce-flashing. --from N measures from the N-th present on (the
// frames before it are played undrawn); --warm-up F draws and reads F frames
// before it too, so that a long run measured in parts counts every second
// once, with what came before it. --per-second adds one line a second
// with the worst window ending in it. Status 0 when every window holds, 1 when
// one fails, 2 for a usage error or a run that could not be measured.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/screen_size.h"
#include "app/shoot_game.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit_backend.h"
#include "tools/flash_check/flash_meter.h"

namespace {

constexpr int kFails = 1;
constexpr int kUsage = 2;

struct CheckOptions {
  std::uint64_t from = 1;
  std::uint64_t warmUp = 0;
  bool perSecond = false;
  std::vector<std::string> gameArgs;
};

int Usage(const std::string& error) {
  std::fprintf(
      stderr,
      "flash-check: %s\n"
      "usage: flash-check [--from N] [--warm-up F] [--per-second] --frames N [game options]\n",
      error.c_str());
  return kUsage;
}

bool ParseCheckOptions(int argc, char** argv, CheckOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--per-second") {
      options.perSecond = true;
    } else if (arg == "--from" || arg == "--warm-up") {
      const std::string value = i + 1 < argc ? argv[++i] : "";
      std::uint64_t& number = arg == "--from" ? options.from : options.warmUp;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (ec != std::errc() || end != value.data() + value.size() ||
          (arg == "--from" && number == 0)) {
        error = arg + " needs a whole number" + (arg == "--from" ? " from 1" : "") + ", not '" +
                value + "'";
        return false;
      }
    } else {
      options.gameArgs.push_back(arg);
    }
  }
  return true;
}

void PrintCount(const char* name, const FlashCount& count) {
  std::printf(
      "%s: worst %d transitions (%.1f flashes) in the second ending at present %llu, "
      "area at (%d, %d); failing windows %llu",
      name, count.worstTransitions, count.worstTransitions / 2.0,
      static_cast<unsigned long long>(count.worstEnd), count.worstX, count.worstY,
      static_cast<unsigned long long>(count.failingWindows));
  if (count.failingWindows > 0) {
    std::printf(" (ending at presents %llu to %llu)",
                static_cast<unsigned long long>(count.firstFailingEnd),
                static_cast<unsigned long long>(count.lastFailingEnd));
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  CheckOptions check;
  std::string error;
  if (!ParseCheckOptions(argc, argv, check, error)) return Usage(error);
  const auto options = ParseOptions(check.gameArgs, error);
  if (!options) return Usage(error);
  if (options->frames == 0) return Usage("--frames is needed");

  SdlKitConfig config;
  config.run.frameLimit = options->frames;
  config.sound.mute = true;
  if (!options->inputFile.empty()) {
    config.run.replay = InputScript::Load(options->inputFile, error);
    if (!config.run.replay) return Usage(error);
  }
  FlashMeter meter(kScreenWidth, kScreenHeight);
  bool unread = false;
  int secondWorst = 0;
  config.watchFrom = check.from > check.warmUp ? check.from - check.warmUp : 1;
  meter.ReportFrom(check.from);
  config.watchFrames = [&](const SDL_Surface* picture, std::uint64_t present) {
    if (!picture) {
      unread = true;
      KitRequestClose();
      return;
    }
    meter.AddFrame(static_cast<const std::uint8_t*>(picture->pixels), picture->pitch, present);
    if (present < check.from) return;
    secondWorst = std::max(secondWorst, meter.WorstOfLastWindow());
    if (check.perSecond && (present - check.from + 1) % flash_rule::kWindowFrames == 0) {
      std::printf("second ending at present %llu: worst %d transitions\n",
                  static_cast<unsigned long long>(present), secondWorst);
      secondWorst = 0;
    }
  };
  KitSetMediaRoot(options->mediaDir.empty() ? std::string(".") : options->mediaDir);
  auto backend = MakeHeadlessKit(std::move(config));
  KitUseBackend(backend.get(), options->seed.value_or(1));
  auto game = std::make_unique<ShootGame>();
  game->Settings = options->settings;
  const int result = game->Run();
  const std::uint64_t presents = KitGetStats().presents;
  game.reset();
  KitUseBackend(nullptr, 1);
  if (result != 0) return Usage("the game did not run");
  if (unread) return Usage("a picture could not be read back");
  if (presents < options->frames) {
    return Usage("the run ended after " + std::to_string(presents) + " presents");
  }

  const FlashReport& report = meter.Report();
  std::printf("frames measured: %llu (presents %llu to %llu)%s\n",
              static_cast<unsigned long long>(report.frames),
              static_cast<unsigned long long>(check.from),
              static_cast<unsigned long long>(presents),
              options->settings.reduceFlashing ? ", reduced flashing" : "");
  PrintCount("general", report.general);
  PrintCount("mean luminance", report.mean);
  PrintCount("red", report.red);
  std::printf("%s\n", report.Holds() ? "every window holds" : "some windows fail");
  return report.Holds() ? 0 : kFails;
}
