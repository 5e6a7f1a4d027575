/*
 * Turns a 32-bit seed into a repeatable stream of draws, and decides which seed a sheet gets.
 * Below and Unit both take their bits from Next, which advances one state, so an added or dropped
 * draw shifts those after it. SeedPlan holds a list, a base or neither, and SeedOf tries them in
 * that order.
 */
#include "problems/random_source.h"

#include <chrono>
#include <stdexcept>

namespace morvela {
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
} // namespace

PcgSource::PcgSource(std::uint32_t seed) {
  // From state 0 this step leaves just kIncrement; the step after the addition mixes the seed in
  // before the first draw.
  Next();
  state_ += seed;
  Next();
}

// Lemire's multiply-and-reject: exactly uniform, and in the common case one
// engine call and no division (the fills draw well over a thousand digits).
std::int32_t PcgSource::Below(std::int32_t n) {
  const auto bound = static_cast<std::uint32_t>(n);
  std::uint64_t product = std::uint64_t{Next()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    // This is 2^32 mod n, the number of low values to reject: for n = 10 it is 6, so 0 to 5 are
    // redrawn.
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

std::uint32_t PcgSource::Next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift below 32: rotation 5 gives 27, and 0 gives 0.
  return (xorshifted >> rotation) | (xorshifted << ((0u - rotation) & 31u));
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks));
}

SeedPlan SeedPlan::FromBase(std::uint32_t base) {
  SeedPlan plan;
  plan.base_ = base;
  return plan;
}

SeedPlan SeedPlan::Exactly(std::vector<std::uint32_t> seeds) {
  SeedPlan plan;
  plan.seeds_ = std::move(seeds);
  return plan;
}

std::uint32_t SeedPlan::SeedOf(std::int64_t k) const {
  if (seeds_) {
    if (k < 1 || k > static_cast<std::int64_t>(seeds_->size())) throw std::out_of_range("no seed for that sheet");
    return (*seeds_)[static_cast<std::size_t>(k - 1)];
  }
  // Unsigned arithmetic: S + k - 1 wraps around instead of overflowing.
  if (base_) return *base_ + static_cast<std::uint32_t>(static_cast<std::uint64_t>(k - 1));
  // k plays no part here, so asking twice for one sheet can give two seeds.
  return ClockSeed();
}

std::optional<std::int64_t> SeedPlan::Length() const {
  if (!seeds_) return std::nullopt;
  return static_cast<std::int64_t>(seeds_->size());
}

} // namespace morvela
