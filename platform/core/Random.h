#pragma once

#include <cstdint>

namespace engine {

// A seeded pseudo-random generator (xoshiro256**). The distributions are our own so a seed gives the same
// numbers with every standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed);

  void Seed(std::uint64_t seed);
  // Uniform in the closed range [min, max]; the bounds may come in either order.
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform in [0, 1].
  float Value();
  // A seed for another generator, so a whole run derives from one seed.
  std::uint64_t NextSeed();
  std::uint64_t NextU64();

 private:
  std::uint64_t _s[4];
};

}  // namespace engine
