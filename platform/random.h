// The game's one random number generator. Mersenne Twister output is fixed by
// the C++ standard, and the mapping to 0..n is our own, so a seed gives the same
// numbers with every compiler and standard library.
#pragma once

#include <cstdint>
#include <random>

class GameRandom {
 public:
  explicit GameRandom(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Uniform in 0..n inclusive; n below 1 gives 0.
  int Next(int n);

 private:
  std::mt19937 engine_;
};
