#include "platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/key_map.h"

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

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

}  // namespace

std::optional<InputScript> InputScript::Parse(std::istream& in, const std::string& name,
                                              std::string& error) {
  InputScript script;
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    error = name + ":" + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;

    std::istringstream fields(line);
    std::string countText, keysText, extra;
    fields >> countText >> keysText;
    if (keysText.empty()) return fail("expected 'COUNT KEYS', got '" + line + "'");
    if (fields >> extra) return fail("unexpected '" + extra + "' after the keys");

    std::uint64_t count = 0;
    const auto [end, ec] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (ec != std::errc() || end != countText.data() + countText.size() || count < 1 ||
        count > InputScript::kMaxRunFrames) {
      return fail("the frame count '" + countText + "' is not a whole number from 1 to " +
                  std::to_string(InputScript::kMaxRunFrames));
    }
    std::string badKey;
    const auto keys = ParseKeys(keysText, badKey);
    if (!keys) {
      return fail("unknown key '" + badKey +
                  "' (keys: UP DOWN LEFT RIGHT Z X C A S D Q W ESC SPACE SHIFT, or - for none)");
    }
    script.Append(*keys, count);
  }
  if (in.bad()) return fail("read error");
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the input script";
    return std::nullopt;
  }
  return Parse(in, path, error);
}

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
  if (frame >= total_) return 0;
  if (frame < cursorStart_) {
    cursorRun_ = 0;
    cursorStart_ = 0;
  }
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
    for (std::uint64_t left = run.count; left > 0;) {
      const std::uint64_t count = std::min(left, InputScript::kMaxRunFrames);
      out << count << ' ' << KeysToText(run.keys) << '\n';
      left -= count;
    }
  }
}
