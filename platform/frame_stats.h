// What --stats reports at exit: how many frames were shown, how many came
// late, and how long frames took on the wall clock and on the CPU.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FrameStats {
 public:
  // A frame is late when it follows the one before by more than one and a
  // half 60 Hz periods: some refresh then showed the old picture again.
  static constexpr std::int64_t kLateAfterNs = 25'000'000;

  // One frame shown: its time since the frame before and the CPU time spent
  // on it (all threads of the game).
  void Add(std::int64_t frameNs, std::int64_t cpuNs);

  struct Summary {
    std::uint64_t frames = 0;
    std::uint64_t late = 0;
    double frameP50Ms = 0, frameP99Ms = 0, frameWorstMs = 0;
    double cpuP50Ms = 0, cpuP99Ms = 0, cpuWorstMs = 0;
  };
  Summary Summarise() const;
  // One line for the terminal.
  static std::string Describe(const Summary& summary);

 private:
  std::vector<std::int64_t> frameNs_;
  std::vector<std::int64_t> cpuNs_;
};
