/*
 * Turns the text of a controller mapping file into at most kMaxPadMappings lines for one platform,
 * and counts the lines it passes over. ReadPadMappingLines cuts the text line by line and puts
 * each through a fixed order of tests: length, blank or comment, key, platform, known pad, limit.
 * The first test that settles a line ends its way, so no line is counted twice.
 * DescribeSkippedPadMappings then words some of those counts.
 */
#include "platform/pad_mapping_file.h"

#include <cctype>
#include <string>
#include <unordered_map>

#include "platform/ascii_case.h"

namespace {

constexpr std::string_view kPlatformField = "platform:";

std::string_view TrimmedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// The pad's GUID, lower case, or "" when the line has no "GUID,name," start.
std::string PadKey(std::string_view line) {
  const auto guidEnd = line.find(',');
  if (guidEnd == 0 || guidEnd == std::string_view::npos) return "";
  if (line.find(',', guidEnd + 1) == std::string_view::npos) return "";
  std::string key(line.substr(0, guidEnd));
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

bool ForPlatform(std::string_view line, std::string_view platform) {
  const auto field = line.find(kPlatformField);
  if (field == std::string_view::npos) return true;
  std::string_view name = line.substr(field + kPlatformField.size());
  // Without a closing comma, find returns npos and the name runs to the end of the line.
  name = name.substr(0, name.find(','));
  return SameIgnoringCase(name, platform);
}

void Count(std::string& text, std::size_t count, const std::string& one, const std::string& many) {
  if (count == 0) return;
  if (!text.empty()) text += ", ";
  text += std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

PadMappingLines ReadPadMappingLines(std::string_view text, std::string_view platform) {
  PadMappingLines lines;
  std::unordered_map<std::string, std::size_t> slotOfPad;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; taking all that is left then ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Measured before trimming, so trailing blanks count and an overlong comment is counted too.
    if (line.size() > kMaxPadMappingLineBytes) {
      ++lines.tooLong;
      continue;
    }
    line = TrimmedLine(line);
    if (line.empty() || line.front() == '#') continue;
    std::string key = PadKey(line);
    if (key.empty()) {
      ++lines.malformed;
      continue;
    }
    // Must precede the search for a known pad, or another system's line would replace this
    // platform's mapping.
    if (!ForPlatform(line, platform)) {
      ++lines.otherPlatform;
      continue;
    }
    // Looked up before the limit is tested, so a pad already held can still be updated when the
    // list is full. The new line takes the old one's slot, which keeps the order of first
    // appearance.
    if (const auto known = slotOfPad.find(key); known != slotOfPad.end()) {
      lines.mappings[known->second] = std::string(line);
      ++lines.replaced;
      continue;
    }
    if (lines.mappings.size() >= kMaxPadMappings) {
      ++lines.overLimit;
      continue;
    }
    // The size before the append is the index the new line gets.
    slotOfPad.emplace(std::move(key), lines.mappings.size());
    lines.mappings.emplace_back(line);
  }
  return lines;
}

// Lines for another platform and replaced ones are left out. Two malformed lines and one overlong
// give "2 lines that are no mapping, 1 line longer than 4096 bytes".
std::string DescribeSkippedPadMappings(const PadMappingLines& lines) {
  const std::string longer = " longer than " + std::to_string(kMaxPadMappingLineBytes) + " bytes";
  const std::string beyond = " beyond the first " + std::to_string(kMaxPadMappings);
  std::string text;
  Count(text, lines.malformed, "line that is no mapping", "lines that are no mapping");
  Count(text, lines.tooLong, "line" + longer, "lines" + longer);
  Count(text, lines.overLimit, "pad" + beyond, "pads" + beyond);
  return text;
}
