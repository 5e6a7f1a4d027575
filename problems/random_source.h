#pragma once

#include <cstdint>
#include <optional>

namespace morvela {

// What the candidate sources draw from: uniform integers below a bound and
// uniform reals in [0, 1). The program has one generator; tests may swap in
// a scripted one to check the order of the draws.
class RandomSource {
public:
  virtual ~RandomSource() = default;
  // A uniform integer from 0 to n - 1 (n > 0).
  virtual std::int32_t Below(std::int32_t n) = 0;
  // A uniform real in [0, 1).
  virtual double Unit() = 0;
  virtual void Reseed(std::uint32_t seed) = 0;
};

// PCG32 (O'Neill's permuted congruential generator, XSH-RR output): good
// statistical quality and, unlike a Mersenne twister, reseeded in a few
// instructions, which matters since every fill reseeds it.
class PcgSource final : public RandomSource {
public:
  explicit PcgSource(std::uint32_t seed = 0) { Reseed(seed); }
  std::int32_t Below(std::int32_t n) override;
  double Unit() override;
  void Reseed(std::uint32_t seed) override;

private:
  std::uint32_t Next();
  std::uint64_t state_ = 0;
};

// The program's one generator (or the one a test has put in its place).
RandomSource& Generator();

// Puts another generator in place of the program's for the lifetime of the
// object; tests use it with scripted sources.
class ScopedGenerator {
public:
  explicit ScopedGenerator(RandomSource& replacement);
  ~ScopedGenerator();
  ScopedGenerator(const ScopedGenerator&) = delete;
  ScopedGenerator& operator=(const ScopedGenerator&) = delete;

private:
  RandomSource* previous_;
};

// Where the seed of every fill comes from. By default the low 32 bits of the
// high-resolution clock, which advances between sheets. With a given seed S,
// the k-th fill from then on (k from 1) is seeded with S + k - 1, so that a
// run can be reproduced.
void UseSeed(std::optional<std::uint32_t> base);
std::uint32_t NextFillSeed();
std::uint32_t ClockSeed();

} // namespace morvela
