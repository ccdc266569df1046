/*
 * Turns text into runs of equal key sets and back. Load vets the opened file and hands it to
 * Parse, which reads bounded lines, checks both fields and adds each run through Append; the first
 * fault ends the parse with no script at all. KeysAt then answers frame by frame, with a cursor
 * that remembers the last run found. KeysToText and WriteRunLine give the script writer and the
 * recorder the same spelling that Parse reads.
 */
#include "platform/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/key_map.h"
#include "platform/message_text.h"

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Splits at each plus and joins the keys' bits: RIGHT+Z gives 8 | 16 = 24. A repeated key changes
// nothing, while an empty name, as after the plus in "UP+", is refused like an unknown one.
std::optional<std::uint32_t> ParseKeys(const std::string& text, std::string& bad) {
  if (text == "-") return 0u;
  std::uint32_t keys = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = text.find('+', start);
    const std::string name =
        text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    const auto key = LogicalKeyFromName(name);
    if (!key) {
      bad = name;
      return std::nullopt;
    }
    keys |= KeyBit(*key);
    if (plus == std::string::npos) return keys;
    start = plus + 1;
  }
}

// Reads one line, without its end, of at most `limit` bytes; false at the end
// of the input. A longer line is cut at the limit and `tooLong` set, so that
// text without line ends (such as /dev/zero) cannot grow without bound.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return false;
  for (;;) {
    const auto c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // sbumpc leaves the stream's state alone, so the end is marked here. A last line without a
      // newline still counts.
      in.setstate(std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    // Tested after the newline, so a line of exactly `limit` bytes passes and only one byte more
    // is too long.
    if (line.size() == limit) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

void WriteRunLine(std::ostream& out, std::uint64_t count, std::uint32_t keys) {
  out << count << ' ' << KeysToText(keys) << '\n';
}

}  // namespace

std::string QuoteForMessage(std::string_view text) {
  std::size_t cut = std::min(text.size(), kMaxQuotedBytes);
  // Never cut inside a UTF-8 character.
  if (cut < text.size()) {
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string quoted(1, '\'');
  quoted += EscapeControlBytes(text.substr(0, cut));
  quoted += '\'';
  if (cut < text.size()) {
    quoted += " (";
    quoted += std::to_string(text.size());
    quoted += " bytes in all)";
  }
  return quoted;
}

std::optional<InputScript> InputScript::Parse(std::istream& in, const std::string& name,
                                              std::string& error) {
  InputScript script;
  std::string line;
  std::uint64_t lineNumber = 0;
  auto fail = [&](const std::string& what) {
    error = EscapeControlBytes(name) + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  bool tooLong = false;
  while (ReadBoundedLine(in, line, kMaxLineBytes, tooLong)) {
    // Blank and comment lines count too, so the number in a message matches the one in an editor.
    ++lineNumber;
    if (tooLong) {
      return fail("the line is longer than " + std::to_string(kMaxLineBytes) +
                  " bytes; it starts with " +
                  QuoteForMessage(std::string_view(line).substr(0, kMaxQuotedBytes)));
    }
    // Some editors start a text file with a byte-order mark.
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;

    // Fields split at white space, so "5 RIGHT + Z" leaves "+" as a third field and is refused.
    std::istringstream fields(line);
    std::string countText, keysText, extra;
    fields >> countText >> keysText;
    if (keysText.empty()) return fail("expected 'COUNT KEYS', got " + QuoteForMessage(line));
    if (fields >> extra) return fail("unexpected " + QuoteForMessage(extra) + " after the keys");

    std::uint64_t count = 0;
    const auto [end, ec] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // from_chars stops at the first character that is no digit, so "12x" is caught by `end`; a
    // number too big for 64 bits is caught by `ec`, and so is a leading sign.
    if (ec != std::errc() || end != countText.data() + countText.size() || count < 1 ||
        count > InputScript::kMaxRunFrames) {
      return fail("the frame count " + QuoteForMessage(countText) +
                  " is not a whole number from 1 to " + std::to_string(InputScript::kMaxRunFrames));
    }
    std::string badKey;
    const auto keys = ParseKeys(keysText, badKey);
    if (!keys) {
      return fail("unknown key " + QuoteForMessage(badKey) +
                  " (keys: UP DOWN LEFT RIGHT Z X C A S D Q W ESC SPACE SHIFT, or - for none)");
    }
    script.Append(*keys, count);
  }
  if (in.bad()) return fail("read error");
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  // Opened without waiting, so that a named pipe nobody writes to is refused
  // instead of holding the start for ever; a folder would open and then read
  // as if it were empty. Devices stay readable (a line of /dev/zero is too long).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = EscapeControlBytes(path) + ": cannot open the input script: " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  std::string refusal;
  if (!known) {
    refusal = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    refusal = "it is a folder";
  } else if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
    refusal = "it is a named pipe, not a file";
  }
  if (!refusal.empty()) {
    ::close(fd);
    error = EscapeControlBytes(path) + ": cannot open the input script: " + refusal;
    return std::nullopt;
  }
  // Read through the descriptor just checked, not the name again.
  errno = 0;
  // Opening the /proc entry gives the stream its own descriptor, so `fd` can be closed before
  // parsing.
  std::ifstream in("/proc/self/fd/" + std::to_string(fd), std::ios::binary);
  ::close(fd);
  if (!in) {
    error = EscapeControlBytes(path) + ": cannot open the input script";
    if (errno != 0) error += std::string(": ") + std::strerror(errno);
    return std::nullopt;
  }
  return Parse(in, path, error);
}

// Keeps two rules: neighbouring runs differ in keys, and total_ is the sum of all counts, which
// KeysAt depends on. Five frames of Z followed by seven more become one run of 12.
void InputScript::Append(std::uint32_t keys, std::uint64_t count) {
  if (count == 0) return;
  if (!runs_.empty() && runs_.back().keys == keys) {
    runs_.back().count += count;
  } else {
    runs_.push_back(Run{count, keys});
  }
  total_ += count;
}

std::uint32_t InputScript::KeysAt(std::uint64_t frame) const {
  // Also keeps the walk below inside runs_.
  if (frame >= total_) return 0;
  // cursorStart_ is the first frame of runs_[cursorRun_]; an earlier frame sends the search back
  // to the start.
  if (frame < cursorStart_) {
    cursorRun_ = 0;
    cursorStart_ = 0;
  }
  // With runs of 30 and 12 frames, frame 35 passes the first run, moves cursorStart_ to 30 and
  // stops in the second, which ends before frame 42.
  while (frame >= cursorStart_ + runs_[cursorRun_].count) {
    cursorStart_ += runs_[cursorRun_].count;
    ++cursorRun_;
  }
  return runs_[cursorRun_].keys;
}

std::string KeysToText(std::uint32_t keys) {
  std::string text;
  for (int i = 0; i < kLogicalKeyCount; ++i) {
    if (!(keys & (1u << i))) continue;
    if (!text.empty()) text += '+';
    text += LogicalKeyName(static_cast<LogicalKey>(i));
  }
  return text.empty() ? "-" : text;
}

void WriteInputScript(std::ostream& out, const InputScript& script) {
  for (const InputScript::Run& run : script.Runs()) {
    // Append can merge runs beyond what Parse accepts on one line: 450,000,000 frames go out as
    // 200,000,000 twice and then 50,000,000.
    for (std::uint64_t left = run.count; left > 0;) {
      const std::uint64_t count = std::min(left, InputScript::kMaxRunFrames);
      WriteRunLine(out, count, run.keys);
      left -= count;
    }
  }
}

bool InputScriptWriter::Add(std::uint32_t keys) {
  bool wrote = false;
  // The finished run is written before this frame is counted: after Z, Z, a frame with no keys
  // writes "2 Z" and starts a new run at 1.
  if (count_ > 0 && (keys != keys_ || count_ == InputScript::kMaxRunFrames)) {
    WriteRunLine(out_, count_, keys_);
    count_ = 0;
    wrote = true;
  }
  keys_ = keys;
  ++count_;
  return wrote;
}

void InputScriptWriter::Finish() {
  if (count_ > 0) WriteRunLine(out_, count_, keys_);
  // Zeroed so that a second Finish writes nothing.
  count_ = 0;
}
