#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace morvela {

// What the candidate sources draw from: uniform integers below a bound and
// uniform reals in [0, 1). Tests put a scripted source in its place to check
// the order of the draws.
class RandomSource {
public:
  virtual ~RandomSource() = default;
  // A uniform integer from 0 to n - 1 (n > 0).
  virtual std::int32_t Below(std::int32_t n) = 0;
  // A uniform real in [0, 1).
  virtual double Unit() = 0;
};

// PCG32 (O'Neill's permuted congruential generator, XSH-RR output): good
// statistical quality and, unlike a Mersenne twister, seeded in a few
// instructions, which matters since every fill has a generator of its own.
// Every draw is defined here bit for bit, not by the standard library's
// distributions, so a seed gives the same sheet on every machine and build.
class PcgSource final : public RandomSource {
public:
  explicit PcgSource(std::uint32_t seed);
  std::int32_t Below(std::int32_t n) override;
  double Unit() override;

private:
  std::uint32_t Next();
  std::uint64_t state_ = 0;
};

// The low 32 bits of the high-resolution clock, which advances between sheets.
std::uint32_t ClockSeed();

// Where the seed of each sheet of a run comes from: the clock, a base seed S
// (sheet k gets S + k - 1, so that a run can be reproduced), or a list of
// seeds given one by one (sheets drawn again exactly).
class SeedPlan {
public:
  static SeedPlan FromClock() { return SeedPlan{}; }
  static SeedPlan FromBase(std::uint32_t base);
  static SeedPlan Exactly(std::vector<std::uint32_t> seeds);

  // The seed of sheet k (k from 1). With a list, k must not exceed its length.
  std::uint32_t SeedOf(std::int64_t k) const;
  std::optional<std::uint32_t> Base() const { return base_; }
  // The number of sheets a list of seeds gives, if the plan is one.
  std::optional<std::int64_t> Length() const;

private:
  std::optional<std::uint32_t> base_;
  std::optional<std::vector<std::uint32_t>> seeds_;
};

} // namespace morvela
