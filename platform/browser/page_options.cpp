/*
 * Turns the query part of the page's address into a PageOptions, one name=value pair at a time.
 * Each pair is cut out, its value is decoded, and the branch for its name checks the value and
 * stores it. The first problem ends the parse with a message in error and no options, so a caller
 * never gets a half-read set. An empty query gives the defaults.
 */
#include "platform/browser/page_options.h"

#include <cstdint>
#include <limits>

#include "platform/browser/key_codes.h"

namespace {

// Accepts plain digits only: no sign, space or point. The check below subtracts a digit from max,
// so max must be at least 9.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t max) {
  // The largest 64-bit number has 20 digits. Leading zeros count towards the length too.
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so value can neither wrap nor pass max. With max 100, "100" passes
    // its last digit since 10 is not above 100 / 10, while "101" fails since 10 is above 99 / 10 =
    // 9.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "name=1" or a bare "name" turns a switch on, "name=0" off.
std::optional<bool> Switch(std::string_view value) {
  if (value.empty() || value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DecodeQueryValue(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both hex digits must lie inside the text: "%41" passes, "%4" at the end does not.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "%41" becomes 4 * 16 + 1 = 65, the letter A. Escapes are decoded byte by byte, so a UTF-8
      // character spread over several comes out whole.
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<PageOptions> ParsePageQuery(std::string_view query, std::string& error) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  PageOptions options;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // Moves past this pair before any branch runs, so the continue below cannot loop forever on
    // "&&".
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string_view name = pair.substr(0, eq);
    // Decoding comes after the splitting, so an escaped & or = inside a value does not cut it. The
    // name is compared as written, undecoded.
    const auto value =
        DecodeQueryValue(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!value) {
      error = std::string(name) + "= has a malformed %-escape";
      return std::nullopt;
    }
    if (name == "seed") {
      // The 32-bit limit makes the narrowing cast below lossless.
      const auto seed = WholeNumber(*value, std::numeric_limits<std::uint32_t>::max());
      if (!seed) {
        error = "seed= needs a whole number from 0 to 4294967295, not '" + *value + "'";
        return std::nullopt;
      }
      options.seed = static_cast<std::uint32_t>(*seed);
    } else if (name == "frames") {
      const auto frames = WholeNumber(*value, std::numeric_limits<std::uint64_t>::max());
      if (!frames || *frames == 0) {
        error = "frames= needs a whole number of 1 or more, not '" + *value + "'";
        return std::nullopt;
      }
      options.frames = *frames;
    } else if (name == "shots") {
      std::string_view list = *value;
      // The body runs at least once, so an empty list is refused. "5,,7" fails on its empty middle
      // piece, while "5," ends after 5. A repeated shots= adds to the list, where a repeated seed=
      // replaces the earlier one.
      do {
        const std::size_t comma = list.find(',');
        const auto shot =
            WholeNumber(list.substr(0, comma), std::numeric_limits<std::uint64_t>::max());
        if (!shot || *shot == 0) {
          error = "shots= needs frame numbers from 1 joined by commas, not '" + *value + "'";
          return std::nullopt;
        }
        options.shots.push_back(*shot);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      } while (!list.empty());
    } else if (name == "volume" || name == "music-volume" || name == "effects-volume") {
      const auto level = WholeNumber(*value, 100);
      if (!level) {
        error = std::string(name) + "= needs a whole number from 0 to 100, not '" + *value + "'";
        return std::nullopt;
      }
      int& setting = name == "volume"         ? options.settings.volume
                     : name == "music-volume" ? options.settings.musicVolume
                                              : options.settings.effectsVolume;
      setting = static_cast<int>(*level);
    } else if (name == "keys") {
      if (!options.keys.Parse("keys=", *value, PageKeyNamed, error)) return std::nullopt;
    } else if (name == "input") {
      // A bare "input" also arrives here as an empty value.
      if (value->empty()) {
        error = "input= needs the address of an input script";
        return std::nullopt;
      }
      options.inputUrl = *value;
    } else if (name == "mute" || name == "unpaced" || name == "trace" || name == "stats" ||
               name == "record") {
      const auto on = Switch(*value);
      if (!on) {
        error = std::string(name) + "= needs 1 or 0, not '" + *value + "'";
        return std::nullopt;
      }
      // The last arm stands for stats without naming it, so a switch added to the condition above
      // needs its own arm here or it would set stats.
      bool& option = name == "mute"      ? options.settings.mute
                     : name == "unpaced" ? options.unpaced
                     : name == "trace"   ? options.trace
                     : name == "record"  ? options.record
                                         : options.stats;
      option = *on;
    } else {
      error = "unknown option '" + std::string(name) + "'";
      return std::nullopt;
    }
  }
  return options;
}
