/*
 * Builds input scripts for whole-game tests: one read line by line from a text file whose path is
 * fixed at build time, the other a sweep of 1000 repeated up and down moves.
 */
#include "support/title_into_play.h"

#include <fstream>
#include <stdexcept>

namespace {

// Lines played only with endless lives begin with this.
constexpr std::string_view kEndless = "#endless ";

}  // namespace

std::string TitleIntoPlay(Lives lives) {
  std::ifstream source(SHOOT_TITLE_INTO_PLAY);
  if (!source) throw std::runtime_error("cannot read " SHOOT_TITLE_INTO_PLAY);
  std::string script;
  std::string line;
  while (std::getline(source, line)) {
    const std::string_view text = line;
    // Tested before the plain '#' case, which would drop these lines as comments in both modes.
    if (text.starts_with(kEndless)) {
      if (lives == Lives::kEndless) script += std::string(text.substr(kEndless.size())) + "\n";
    } else if (!text.empty() && !text.starts_with('#')) {
      script += line + "\n";
    }
  }
  return script;
}

std::string WinningSweep() {
  std::string sweep;
  for (int i = 0; i < 1000; ++i) sweep += "50 UP+Z\n50 DOWN+Z\n";
  return sweep;
}
