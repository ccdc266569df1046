#include "platform/random.h"

int GameRandom::Next(int n) {
  if (n < 1) return 0;
  const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  // Reject the top end of the 32-bit output so that every value is equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % range);
  std::uint64_t value = 0;
  do {
    value = engine_();
  } while (value >= limit);
  return static_cast<int>(value % range);
}
