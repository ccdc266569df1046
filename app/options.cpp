#include "app/options.h"

#include <charconv>
#include <string>

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number min, Number max, Number& out) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written so that a "nan" scale is out of range too.
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= min && value <= max)) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: chroma-canon [options]\n"
         "  --headless          run without a window or sound, as fast as possible\n"
         "  --frames N          end after the N-th presented frame\n"
         "  --input FILE        take the keys from an input script\n"
         "  --record FILE       write the keys pressed as an input script (- : standard output)\n"
         "  --trace FILE        write one JSON line of game state per frame (- : standard output)\n"
         "  --screenshot N:FILE save the N-th presented frame (from 1) as PNG; repeatable\n"
         "  --seed N            seed of the random numbers (headless default 1)\n"
         "  --media DIR         the folder that holds media/\n"
         "  --fullscreen        start in full screen (F11 or Alt+Enter toggle)\n"
         "  --scale N           window size as a multiple of 1024 x 768 (0.25 to 8, e.g. 1.5;\n"
         "                      default: the largest whole one that fits the screen)\n"
         "  --volume N          sound volume 0 to 100\n"
         "  --mute              no sound\n"
         "  --stats             at exit, print frames shown, late frames and frame times\n"
         "  --version           print the version\n"
         "  --help              print this help\n";
}

std::optional<GameOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  GameOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // An empty name would otherwise quietly turn the output or folder off.
    auto name = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (out.empty()) {
        error = arg + " needs " + what + ", not an empty one";
        return false;
      }
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--frames") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber<std::uint64_t>(text, 1, UINT64_MAX, options.frames)) {
        error = "--frames needs a whole number of 1 or more, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(text)) return std::nullopt;
      std::uint32_t seed = 0;
      if (!ParseNumber<std::uint32_t>(text, 0, UINT32_MAX, seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--scale") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 0.25, 8.0, options.scale)) {
        error = "--scale needs a number from 0.25 to 8, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--volume") {
      if (!value(text)) return std::nullopt;
      if (!ParseNumber(text, 0, 100, options.volume)) {
        error = "--volume needs a whole number from 0 to 100, not '" + text + "'";
        return std::nullopt;
      }
    } else if (arg == "--input") {
      if (!name(options.inputFile, "a file name")) return std::nullopt;
    } else if (arg == "--trace") {
      if (!name(options.traceFile, "a file name")) return std::nullopt;
    } else if (arg == "--record") {
      if (!name(options.recordFile, "a file name")) return std::nullopt;
    } else if (arg == "--media") {
      if (!name(options.mediaDir, "a folder name")) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(text)) return std::nullopt;
      const auto colon = text.find(':');
      std::uint64_t frame = 0;
      if (colon == std::string::npos || colon + 1 == text.size() ||
          !ParseNumber<std::uint64_t>(text.substr(0, colon), 1, UINT64_MAX, frame)) {
        error = "--screenshot needs N:FILE with N from 1, not '" + text + "'";
        return std::nullopt;
      }
      // One file a frame: a second would silently replace the first.
      if (!options.screenshots.emplace(frame, text.substr(colon + 1)).second) {
        error = "--screenshot " + std::to_string(frame) + " is asked for twice";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return options;
}
