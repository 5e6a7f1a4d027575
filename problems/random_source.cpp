#include "problems/random_source.h"

#include <chrono>

namespace morvela {
namespace {

MersenneSource& ProgramGenerator() {
  static MersenneSource generator;
  return generator;
}

RandomSource* current = nullptr;

struct SeedPlan {
  std::optional<std::uint32_t> base;
  std::uint32_t fillsSeeded = 0;
};
SeedPlan seedPlan;

} // namespace

std::int32_t MersenneSource::Below(std::int32_t n) {
  return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

double MersenneSource::Unit() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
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
