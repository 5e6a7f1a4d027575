#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include "problems/random_source.h"

namespace morvela::testing {

// A generator that hands out given values in order and records every draw:
// the bound for an integer draw, 0 for a real draw.
class ScriptedSource final : public RandomSource {
public:
  ScriptedSource() = default;
  explicit ScriptedSource(std::vector<double> values) : values_(values.begin(), values.end()) {}

  void Push(std::vector<double> values) { values_.insert(values_.end(), values.begin(), values.end()); }

  std::int32_t Below(std::int32_t n) override {
    draws.push_back(n);
    const double v = Next();
    if (v < 0 || v >= n) throw std::logic_error("scripted integer out of range");
    return static_cast<std::int32_t>(v);
  }
  double Unit() override {
    draws.push_back(0);
    return Next();
  }

  std::size_t Remaining() const { return values_.size(); }

  std::vector<std::int32_t> draws;

private:
  double Next() {
    if (values_.empty()) throw std::logic_error("script exhausted");
    const double v = values_.front();
    values_.pop_front();
    return v;
  }
  std::deque<double> values_;
};

} // namespace morvela::testing
