#include "problems/random_source.h"

#include <chrono>

namespace morvela {
namespace {

PcgSource& ProgramGenerator() {
  static PcgSource generator;
  return generator;
}

RandomSource* current = nullptr;

struct SeedPlan {
  std::optional<std::uint32_t> base;
  std::uint32_t fillsSeeded = 0;
};
SeedPlan seedPlan;

} // namespace

// Lemire's multiply-and-reject: exactly uniform, and in the common case one
// engine call and no division (the fills draw well over a thousand digits).
std::int32_t PcgSource::Below(std::int32_t n) {
  const auto bound = static_cast<std::uint32_t>(n);
  std::uint64_t product = std::uint64_t{Next()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = std::uint64_t{Next()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::int32_t>(product >> 32);
}

// 32 random bits scaled to [0, 1): never 1.
double PcgSource::Unit() { return Next() * 0x1p-32; }

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
} // namespace

void PcgSource::Reseed(std::uint32_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

std::uint32_t PcgSource::Next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((0u - rotation) & 31u));
}

RandomSource& Generator() { return current != nullptr ? *current : ProgramGenerator(); }

ScopedGenerator::ScopedGenerator(RandomSource& replacement) : previous_(current) {
  current = &replacement;
}

ScopedGenerator::~ScopedGenerator() { current = previous_; }

void UseSeed(std::optional<std::uint32_t> base) { seedPlan = SeedPlan{base, 0}; }

std::uint32_t NextFillSeed() {
  if (!seedPlan.base) return ClockSeed();
  // Unsigned arithmetic: S + k - 1 wraps around instead of overflowing.
  return *seedPlan.base + seedPlan.fillsSeeded++;
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks));
}

} // namespace morvela
