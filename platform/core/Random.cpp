/*
 * Produces repeatable random numbers from one 64-bit seed. Seed() expands it into the four state
 * words, NextU64() advances them, and the other draws take their bits from NextU64(), so the order
 * and number of calls decide later results.
 */
#include "platform/core/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
  Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances its argument by reference, so each word comes from a different step and even
  // seed 0 cannot leave the state all zero, where NextU64() would stay stuck.
  for (std::uint64_t& word : _s) word = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  const std::uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting: the full int range spans 4294967295, which overflows int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = NextU64();
  while (draw >= limit) draw = NextU64();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

std::uint64_t Random::NextSeed() {
  return NextU64();
}

}  // namespace engine
