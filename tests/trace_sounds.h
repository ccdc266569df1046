// Reading the sound slots a trace line reports as started.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_runner.h"

// The slots of the line's "sounds" list, in the order they started.
inline std::vector<int> SoundsOf(const TraceLine& line) {
  std::string list = line.Text("sounds");
  std::replace_if(
      list.begin(), list.end(), [](char c) { return c == '[' || c == ']' || c == ','; }, ' ');
  std::istringstream in(list);
  std::vector<int> slots;
  for (int slot = 0; in >> slot;) slots.push_back(slot);
  return slots;
}

// How often a slot started since the previous line.
inline int TimesPlayed(const TraceLine& line, int slot) {
  const std::vector<int> slots = SoundsOf(line);
  return static_cast<int>(std::count(slots.begin(), slots.end(), slot));
}
