// The player's controller mapping file (SDL's gamecontrollerdb.txt format: one
// line a pad, "GUID,name,mapping,platform:Linux,"), read by the game itself
// rather than by SDL, so that neither a named pipe, nor a huge file, nor a
// huge number of lines can hold up the start: the file is read only when it
// is a regular file of a bounded size, and each pad is handed to SDL once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Far above any real mapping database, which stays under a megabyte. SDL
// takes longer to add a pad the more pads it knows (3,000 took 0.14 s in all,
// 8,000 took 1.7 s), so the number of pads is bounded too, to keep the start
// within a second.
constexpr std::size_t kMaxPadMappingFileBytes = 4u * 1024u * 1024u;
constexpr std::size_t kMaxPadMappings = 3'000;
constexpr std::size_t kMaxPadMappingLineBytes = 4096;

struct PadMappingLines {
  // One line a pad (the last line for a pad wins, as in SDL), in the order the
  // pads first appear; at most kMaxPadMappings.
  std::vector<std::string> mappings;
  std::size_t otherPlatform = 0;  // for another system: skipped, as SDL does
  std::size_t replaced = 0;       // a later line for the same pad replaced it
  std::size_t malformed = 0;      // no "GUID,name," at its start
  std::size_t tooLong = 0;        // over kMaxPadMappingLineBytes
  std::size_t overLimit = 0;      // pads beyond kMaxPadMappings
};

// Splits the text of a mapping file into the mappings for `platform` (as
// SDL_GetPlatform() names it; a line without a platform field is for every
// system). Blank lines and # comments are skipped.
PadMappingLines ReadPadMappingLines(std::string_view text, std::string_view platform);

// What was skipped and why, for standard error ("" when nothing was).
std::string DescribeSkippedPadMappings(const PadMappingLines& lines);
