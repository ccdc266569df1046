// The page's options, from its address's query ("?seed=5&frames=600"): the
// browser's counterpart of the command line.
//   seed=N      seed of the random numbers (default: from the clock)
//   input=URL   take the keys from an input script (no live keys)
//   frames=N    end after the N-th presented frame
//   mute=1      no sound
//   volume=N    sound volume 0 to 100
//   music-volume=N, effects-volume=N
//               the music's and the effects' volumes, 0 to 100 of volume
//   keys=ACTION=KEY,...
//               the keys of the actions, as --keys takes them
//   unpaced=1   frames as fast as the browser allows (for tests)
//   trace=1     keep the trace lines in window.shootTrace
//   record=1    keep the keys held in every frame as an input script (the
//               text of --record) in window.shootRecord
//   stats=1     keep each frame's time shown and time of work in
//               window.shootFrameTimes (for the benchmarks)
//   shots=N,M   keep the N-th, M-th ... presented frames (from 1) as PNG data
//               addresses in window.shootShots (for tests)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "platform/key_bindings.h"

struct PageOptions {
  std::optional<std::uint32_t> seed;
  std::string inputUrl;
  std::uint64_t frames = 0;  // 0: until the game quits
  GameSettings settings;
  KeyBindings keys;
  bool unpaced = false;
  bool trace = false;
  bool record = false;
  bool stats = false;
  std::vector<std::uint64_t> shots;
};

// Parses a query with or without its leading '?'. On a fault returns nothing
// and sets `error`, naming the option as the page's address spells it.
std::optional<PageOptions> ParsePageQuery(std::string_view query, std::string& error);

// %XX and '+' of a query value decoded; nothing when a % is malformed.
std::optional<std::string> DecodeQueryValue(std::string_view text);
