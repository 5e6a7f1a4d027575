/*
 * Puts the digits of a finished working into the order they are written in. WritingSteps picks the
 * rules by family; these look up digits in a StepList and hand them back as steps. Adding a step
 * marks its digits as taken, so that later lookups pass over them. Done comes last and sweeps up
 * whatever the rules left.
 */
#include "problems/writing_steps.h"

#include <algorithm>
#include <optional>

namespace morvela {
namespace {

// Keeps a reference to the working, which must outlive it. taken_ has one flag a digit, under the
// same row and digit indexes as Rows, so the rows must not change meanwhile.
class StepList {
public:
  explicit StepList(const Working& working) : working_(working) {
    for (const WrittenRow& row : working.Rows) taken_.emplace_back(row.Digits.size(), false);
  }

  const std::vector<WrittenRow>& Rows() const { return working_.Rows; }

  // The digit of a row of the role (and step) at the place, not yet written.
  std::optional<WorkingDigitRef> Free(RowRole role, std::int32_t place) const {
    // Goes by role and place; where several rows of the role have the place, the first in Rows
    // order wins.
    for (std::size_t r = 0; r < Rows().size(); ++r) {
      if (Rows()[r].Role != role) continue;
      for (std::size_t d = 0; d < Rows()[r].Digits.size(); ++d)
        if (!taken_[r][d] && Rows()[r].Digits[d].Place == place) return WorkingDigitRef{r, d};
    }
    return std::nullopt;
  }

  const WrittenDigit& DigitOf(WorkingDigitRef ref) const { return Rows()[ref.Row].Digits[ref.Digit]; }

  void Add(const std::vector<WorkingDigitRef>& digits) {
    // AddRow comes with nothing when a row is empty or already written, and front() and back()
    // need a digit.
    if (digits.empty()) return;
    WritingStep step;
    // The first digit's row names the step, so a struck digit goes before its reduced value to
    // make the step Lending.
    const WrittenRow& row = Rows()[digits.front().Row];
    step.Role = row.Role;
    step.Step = row.Step;
    step.Place = DigitOf(digits.back()).Place;
    for (const WorkingDigitRef& ref : digits) taken_[ref.Row][ref.Digit] = true;
    step.Digits = digits;
    steps_.push_back(std::move(step));
  }

  // A row's digits not yet written, as one step.
  void AddRow(std::size_t r) {
    std::vector<WorkingDigitRef> digits;
    for (std::size_t d = 0; d < Rows()[r].Digits.size(); ++d)
      if (!taken_[r][d]) digits.push_back({r, d});
    Add(digits);
  }

  void AddMovedPoints() {
    WritingStep step;
    step.MovesPoints = true;
    // Pushed directly, not through Add, which would use this reference's huge Row as an index.
    step.Digits = {kMovedPoints};
    steps_.push_back(std::move(step));
  }

  std::vector<WritingStep> Done() {
    // Rows already written in full add no step here.
    for (std::size_t r = 0; r < Rows().size(); ++r) AddRow(r);
    return std::move(steps_);
  }

private:
  const Working& working_;
  std::vector<std::vector<bool>> taken_;
  std::vector<WritingStep> steps_;
};

// Starts from 0, so the ones column is in the range even when no digit stands there.
std::int32_t HighestPlace(const Working& working) {
  std::int32_t highest = 0;
  for (const WrittenRow& row : working.Rows)
    for (const WrittenDigit& digit : row.Digits) highest = std::max(highest, digit.Place);
  return highest;
}

std::int32_t LowestPlace(const Working& working) {
  std::int32_t lowest = 0;
  for (const WrittenRow& row : working.Rows)
    for (const WrittenDigit& digit : row.Digits) lowest = std::min(lowest, digit.Place);
  return lowest;
}

// A column takes a ten from its left; a 0 there has first taken one from
// its own left, and so on to the first digit that is not 0.
void AddLendingTo(StepList& steps, std::int32_t place) {
  // For 300 - 7 at place 0, the 0 at place 1 joins the chain, then the 3 at place 2 ends it;
  // walked backwards, the 3 is struck first. A digit struck for an earlier column is no longer
  // free, so the chain stops there and it is not struck twice.
  std::vector<std::int32_t> chain;
  for (std::int32_t from = place + 1;; ++from) {
    const std::optional<WorkingDigitRef> struck = steps.Free(RowRole::Lending, from);
    if (!struck) break;
    chain.push_back(from);
    if (steps.DigitOf(*struck).Digit != 0) break;
  }
  for (auto from = chain.rbegin(); from != chain.rend(); ++from) {
    // The chain holds only places where a free digit was found, so this lookup has a value.
    std::vector<WorkingDigitRef> digits{*steps.Free(RowRole::Lending, *from)};
    if (const auto reduced = steps.Free(RowRole::Reduced, *from)) digits.push_back(*reduced);
    steps.Add(digits);
  }
}

void AddColumns(StepList& steps, const Working& working) {
  // In 27 + 15 the ones write 2 and then the carry at place 1, before the tens write 4.
  for (std::int32_t place = LowestPlace(working); place <= HighestPlace(working); ++place) {
    AddLendingTo(steps, place);
    if (const auto answer = steps.Free(RowRole::Answer, place)) steps.Add({*answer});
    if (const auto carry = steps.Free(RowRole::Carry, place + 1)) steps.Add({*carry});
  }
}

void AddRows(StepList& steps, RowRole role) {
  for (std::size_t r = 0; r < steps.Rows().size(); ++r)
    if (steps.Rows()[r].Role == role) steps.AddRow(r);
}

void AddDivision(StepList& steps) {
  for (std::size_t q = 0; q < steps.Rows().size(); ++q) {
    if (steps.Rows()[q].Role != RowRole::Quotient) continue;
    for (std::size_t d = 0; d < steps.Rows()[q].Digits.size(); ++d) {
      const std::int32_t place = steps.Rows()[q].Digits[d].Place;
      steps.Add({{q, d}});
      // The step of a digit that is not 0 ends its product under it.
      for (std::size_t r = 0; r < steps.Rows().size(); ++r) {
        const WrittenRow& row = steps.Rows()[r];
        // Matched by place, so a 0 in the quotient writes just itself: in 618 ÷ 6 = 103 no product
        // ends at place 1. The empty check must come before EndPlace, which reads the last digit.
        if (row.Role != RowRole::StepProduct || row.Digits.empty() || row.EndPlace() != place) continue;
        steps.AddRow(r);
        // What is left shares its Step with the product, not its end place, since digits brought
        // down can move its end to the right.
        for (std::size_t rest = 0; rest < steps.Rows().size(); ++rest)
          if (steps.Rows()[rest].Role == RowRole::StepRest && steps.Rows()[rest].Step == row.Step) steps.AddRow(rest);
      }
    }
  }
}

} // namespace

std::vector<WritingStep> WritingSteps(SheetFamily family, const Working& working) {
  StepList steps(working);
  // Moved points and added 0s come before the family's own rules, which then find those 0s already
  // taken.
  if (working.PointShift > 0) steps.AddMovedPoints();
  AddRows(steps, RowRole::Added);
  switch (family) {
  case SheetFamily::Multiplication:
  case SheetFamily::DecimalProducts:
    AddRows(steps, RowRole::Partial);
    AddRows(steps, RowRole::Answer);
    break;
  case SheetFamily::Columns:
  case SheetFamily::DecimalColumns: AddColumns(steps, working); break;
  case SheetFamily::Division:
  case SheetFamily::DecimalDivision: AddDivision(steps); break;
  }
  return steps.Done();
}

WorkingDigitRef PointWriter(const Working& working, std::size_t r) {
  const WrittenRow& row = working.Rows[r];
  // An empty row gives index 0, where no digit stands.
  for (std::size_t d = 0; d < row.Digits.size(); ++d)
    if (row.Digits[d].Place == row.PointAfter) return {r, d};
  return {r, row.Digits.empty() ? 0 : row.Digits.size() - 1};
}

} // namespace morvela
