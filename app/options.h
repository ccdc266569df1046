// The command line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/key_bindings.h"

struct GameOptions {
  bool headless = false;
  std::uint64_t frames = 0;  // 0: run until the window closes
  std::string inputFile;
  std::string traceFile;
  std::string recordFile;
  std::string mediaDir;
  std::map<std::uint64_t, std::string> screenshots;
  std::optional<std::uint32_t> seed;
  bool fullscreen = false;
  double scale = 0;  // 0: the largest that fits the display
  GameSettings settings;
  KeyBindings keys;    // the window's keyboard
  bool stats = false;  // print frame times at exit
  bool help = false;
  bool version = false;
};

// Parses argv; on a fault returns nothing and sets `error`.
std::optional<GameOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();
