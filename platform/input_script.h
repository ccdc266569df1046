// Input scripts: the held keys of every presented frame, as text.
//
//   # comment
//   30 -            nothing held for 30 frames
//   12 RIGHT+Z      Right and Z held for 12 frames
//
// Key names: UP DOWN LEFT RIGHT Z X C A S D Q W ESC SPACE SHIFT. A UTF-8
// byte-order mark at the start is skipped; a line holds at most 4096 bytes.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class InputScript {
 public:
  // Frames one line may hold: about a month of play, far beyond any real script.
  static constexpr std::uint64_t kMaxRunFrames = 200'000'000;
  // Bytes one line may hold, comment included: far beyond any real line.
  static constexpr std::size_t kMaxLineBytes = 4096;

  struct Run {
    std::uint64_t count = 0;
    std::uint32_t keys = 0;  // bit i = LogicalKey i
  };

  // Parses a script; on a fault returns nothing and sets `error` to
  // "NAME:LINE: what is wrong".
  static std::optional<InputScript> Parse(std::istream& in, const std::string& name,
                                          std::string& error);
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  // Keys held in frame k (from 0); nothing after the script's end. Fastest
  // when asked for frames in increasing order.
  std::uint32_t KeysAt(std::uint64_t frame) const;
  std::uint64_t FrameCount() const { return total_; }
  const std::vector<Run>& Runs() const { return runs_; }

  void Append(std::uint32_t keys, std::uint64_t count = 1);

 private:
  std::vector<Run> runs_;
  std::uint64_t total_ = 0;
  mutable std::size_t cursorRun_ = 0;
  mutable std::uint64_t cursorStart_ = 0;
};

// Text from a script as an error message quotes it: in quotes, cut after
// kMaxQuotedBytes (then followed by its full length), control bytes such as
// NUL shown as \x00.
constexpr std::size_t kMaxQuotedBytes = 40;
std::string QuoteForMessage(std::string_view text);

// "RIGHT+Z", or "-" for nothing.
std::string KeysToText(std::uint32_t keys);

// Writes the script in the text form above; a run longer than one line may
// hold is written as several lines.
void WriteInputScript(std::ostream& out, const InputScript& script);

// Writes a recording as it is made, in the same text: each run of frames with
// the same keys is written as soon as it ends, the last one at Finish, so
// that a run cut short loses at most the frames since the keys last changed.
class InputScriptWriter {
 public:
  explicit InputScriptWriter(std::ostream& out) : out_(out) {}
  // Adds one frame; true when it completed a line.
  bool Add(std::uint32_t keys);
  // Writes the run in progress.
  void Finish();

 private:
  std::ostream& out_;
  std::uint32_t keys_ = 0;
  std::uint64_t count_ = 0;
};
