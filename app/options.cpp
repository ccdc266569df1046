/*
 * Turns the argument list into a GameOptions, or into one message about the first argument it
 * cannot use. ParseOptions walks the list from left to right, tries each argument as a switch, and
 * otherwise looks up a reader that takes the following argument as its value. Two tables tie
 * option names to small functions of a common signature, and templates over member pointers let
 * one body serve several fields. Options are not compared with each other here.
 */
#include "app/options.h"

#include <charconv>
#include <string>
#include <utility>

#include "platform/window/keyboard_scancodes.h"

namespace {

// Accepts only text that is a number from end to end: "12x" stops at the x and is refused, as are
// an empty text, a leading space or plus sign, a minus on an unsigned type and a value too large
// for Number. Both bounds are allowed, and `out` changes only on success.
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

// The text is one literal that lives as long as the program, so callers never free it. It is not
// built from the tables below: an option added there has to be described here too.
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
         "  --music-volume N    music volume 0 to 100 (of --volume); the pause changes it\n"
         "  --effects-volume N  effects volume 0 to 100 (of --volume); the pause changes it\n"
         "  --keys ACTION=KEY,...  keys of the actions up, down, left, right, fire, bomb,\n"
         "                      slow, pause, skip, named as SDL names them (e.g. fire=J,\n"
         "                      bomb=K,slow=Left Shift); the others keep their keys\n"
         "  --mute              no sound\n"
         "  --stats             at exit, print frames shown, late frames and frame times\n"
         "  --version           print the version\n"
         "  --help              print this help\n";
}

namespace {

// The options that take no value: each turns one switch on, of the run or
// of the game's settings.
using SwitchOf = bool& (*)(GameOptions& options);

// With the member as a template argument, each instance is a plain function whose address fits
// SwitchOf. Fields inside GameSettings have another member pointer type, hence the second
// template.
template <bool GameOptions::*kSwitch>
bool& RunSwitch(GameOptions& options) {
  return options.*kSwitch;
}

template <bool GameSettings::*kSwitch>
bool& SettingsSwitch(GameOptions& options) {
  return options.settings.*kSwitch;
}

// False means only that the argument is no switch, not that it is wrong; ParseOptions then tries
// the readers. Giving a switch twice changes nothing.
bool SetSwitch(const std::string& arg, GameOptions& options) {
  static constexpr std::pair<const char*, SwitchOf> kSwitches[] = {
      {"--headless", RunSwitch<&GameOptions::headless>},
      {"--fullscreen", RunSwitch<&GameOptions::fullscreen>},
      {"--stats", RunSwitch<&GameOptions::stats>},
      {"--help", RunSwitch<&GameOptions::help>},
      {"-h", RunSwitch<&GameOptions::help>},
      {"--version", RunSwitch<&GameOptions::version>},
      {"--mute", SettingsSwitch<&GameSettings::mute>}};
  for (const auto& [name, setting] : kSwitches) {
    if (arg == name) {
      setting(options) = true;
      return true;
    }
  }
  return false;
}

// Takes the value of `option` into `options`; on a fault says why in `error`.
using ValueReader = bool (*)(const std::string& option, const std::string& value,
                             GameOptions& options, std::string& error);

bool ReadFrames(const std::string& option, const std::string& value, GameOptions& options,
                std::string& error) {
  // Zero is refused because frames uses it for a run without a limit.
  if (ParseNumber<std::uint64_t>(value, 1, UINT64_MAX, options.frames)) return true;
  error = option + " needs a whole number of 1 or more, not '" + value + "'";
  return false;
}

bool ReadSeed(const std::string& option, const std::string& value, GameOptions& options,
              std::string& error) {
  // Parsed into a local so that options.seed stays empty unless a valid seed was given; an empty
  // one makes main choose the seed.
  std::uint32_t seed = 0;
  if (!ParseNumber<std::uint32_t>(value, 0, UINT32_MAX, seed)) {
    error = option + " needs a whole number from 0 to 4294967295, not '" + value + "'";
    return false;
  }
  options.seed = seed;
  return true;
}

bool ReadScale(const std::string& option, const std::string& value, GameOptions& options,
               std::string& error) {
  // The bounds are doubles so that Number is deduced as the type of scale.
  if (ParseNumber(value, 0.25, 8.0, options.scale)) return true;
  error = option + " needs a number from 0.25 to 8, not '" + value + "'";
  return false;
}

// Levels above 100 would break the mixer's sum, which divides by 100 * 100: volume 50 and music 50
// with a full level of 128 give 50 * 50 * 128 / 10000 = 32.
template <int GameSettings::*kLevel>
bool ReadVolume(const std::string& option, const std::string& value, GameOptions& options,
                std::string& error) {
  if (ParseNumber(value, 0, 100, options.settings.*kLevel)) return true;
  error = option + " needs a whole number from 0 to 100, not '" + value + "'";
  return false;
}

bool ReadKeys(const std::string& option, const std::string& value, GameOptions& options,
              std::string& error) {
  return options.keys.Parse(option, value, SdlKeyNamed, error);
}

bool ReadScreenshot(const std::string& option, const std::string& value, GameOptions& options,
                    std::string& error) {
  // Splits at the first colon, so the path may hold more of them: "12:a:b.png" is frame 12 and
  // file "a:b.png".
  const auto colon = value.find(':');
  std::uint64_t frame = 0;
  if (colon == std::string::npos || colon + 1 == value.size() ||
      !ParseNumber<std::uint64_t>(value.substr(0, colon), 1, UINT64_MAX, frame)) {
    error = option + " needs N:FILE with N from 1, not '" + value + "'";
    return false;
  }
  // One file a frame: a second would silently replace the first.
  if (!options.screenshots.emplace(frame, value.substr(colon + 1)).second) {
    error = option + " " + std::to_string(frame) + " is asked for twice";
    return false;
  }
  return true;
}

// An empty name would otherwise quietly turn the output or folder off.
template <std::string GameOptions::*kName, const char* kWhat>
bool ReadName(const std::string& option, const std::string& value, GameOptions& options,
              std::string& error) {
  if (value.empty()) {
    error = option + " needs " + kWhat + ", not an empty one";
    return false;
  }
  options.*kName = value;
  return true;
}

// Named arrays because a string literal cannot be a template argument.
constexpr char kFileName[] = "a file name";
constexpr char kFolderName[] = "a folder name";

// The reader of an option that takes a value, or nothing for an unknown option.
ValueReader ReaderFor(const std::string& arg) {
  static constexpr std::pair<const char*, ValueReader> kReaders[] = {
      {"--frames", ReadFrames},
      {"--seed", ReadSeed},
      {"--scale", ReadScale},
      {"--volume", ReadVolume<&GameSettings::volume>},
      {"--music-volume", ReadVolume<&GameSettings::musicVolume>},
      {"--effects-volume", ReadVolume<&GameSettings::effectsVolume>},
      {"--keys", ReadKeys},
      {"--input", ReadName<&GameOptions::inputFile, kFileName>},
      {"--trace", ReadName<&GameOptions::traceFile, kFileName>},
      {"--record", ReadName<&GameOptions::recordFile, kFileName>},
      {"--media", ReadName<&GameOptions::mediaDir, kFolderName>},
      {"--screenshot", ReadScreenshot}};
  for (const auto& [name, reader] : kReaders) {
    // Names must match whole, so "--scale=2" finds no reader.
    if (arg == name) return reader;
  }
  return nullptr;
}

}  // namespace

// Expects the arguments without the program name. A repeated number or file option keeps its last
// value: "--volume 30 --volume 60" leaves 60.
std::optional<GameOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  GameOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (SetSwitch(arg, options)) continue;
    const ValueReader read = ReaderFor(arg);
    if (!read) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    // Must come before the read below, which indexes one past the option.
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    // The increment makes the loop skip the value. It is taken whatever it looks like: "--trace
    // --mute" names a trace file "--mute" and leaves the sound on.
    if (!read(arg, args[++i], options, error)) return std::nullopt;
  }
  return options;
}
