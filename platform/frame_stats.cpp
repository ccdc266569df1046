/*
 * Keeps the two times of each frame in parallel vectors and works out the figures only when
 * Summarise is called; Describe then turns a finished Summary into text. Nothing is dropped along
 * the way, so memory grows with the number of frames added.
 */
#include "platform/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace {

// The nearest-rank percentile of the samples (sorted in place), in ms.
double PercentileMs(std::vector<std::int64_t>& samples, int percent) {
  if (samples.empty()) return 0.0;
  // Adding 99 rounds the division up: for 10 samples at 50 %, (500 + 99) / 100 gives rank 5, hence
  // index 4; at 99 %, 1089 / 100 gives rank 10, the largest.
  const std::size_t rank = (samples.size() * static_cast<std::size_t>(percent) + 99) / 100;
  // Rank 0, which 0 percent would give, is raised to 1 so that the subtraction cannot wrap round.
  const std::size_t index = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                   samples.end());
  return static_cast<double>(samples[index]) / 1e6;
}

double WorstMs(const std::vector<std::int64_t>& samples) {
  if (samples.empty()) return 0.0;
  return static_cast<double>(*std::max_element(samples.begin(), samples.end())) / 1e6;
}

}  // namespace

void FrameStats::Add(std::int64_t frameNs, std::int64_t cpuNs) {
  frameNs_.push_back(frameNs);
  cpuNs_.push_back(cpuNs);
}

FrameStats::Summary FrameStats::Summarise() const {
  Summary s;
  s.frames = frameNs_.size();
  s.late = static_cast<std::uint64_t>(std::count_if(
      frameNs_.begin(), frameNs_.end(), [](std::int64_t ns) { return ns > kLateAfterNs; }));
  // PercentileMs reorders what it is given, so it works on copies and the recorded order stays.
  std::vector<std::int64_t> frames = frameNs_;
  std::vector<std::int64_t> cpu = cpuNs_;
  s.frameP50Ms = PercentileMs(frames, 50);
  s.frameP99Ms = PercentileMs(frames, 99);
  s.frameWorstMs = WorstMs(frames);
  s.cpuP50Ms = PercentileMs(cpu, 50);
  s.cpuP99Ms = PercentileMs(cpu, 99);
  s.cpuWorstMs = WorstMs(cpu);
  return s;
}

std::string FrameStats::Describe(const Summary& s) {
  const double latePercent =
      s.frames ? 100.0 * static_cast<double>(s.late) / static_cast<double>(s.frames) : 0.0;
  char line[320];
  std::snprintf(line, sizeof line,
                "frames shown %llu, late %llu (%.2f %%); frame time ms: 50 %% %.2f, 99 %% %.2f, "
                "worst %.2f; CPU ms a frame: 50 %% %.2f, 99 %% %.2f, worst %.2f",
                static_cast<unsigned long long>(s.frames), static_cast<unsigned long long>(s.late),
                latePercent, s.frameP50Ms, s.frameP99Ms, s.frameWorstMs, s.cpuP50Ms, s.cpuP99Ms,
                s.cpuWorstMs);
  return line;
}
