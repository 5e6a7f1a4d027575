/*
 * Turns a sheet's key page into per-problem records by running the family's own drawer against a
 * recorder instead of a real output. The drawer announces each working digit before drawing it,
 * and the recorder files every picture and line under the digit announced last. ProblemAt then
 * regroups those marks by the writing steps worked out from the same problem, and grows one box
 * round everything kept. KeyStepsOf does this for each filled place of the layout and returns the
 * problems in slot order.
 */
#include "sheet/key_steps.h"

#include <algorithm>
#include <map>

#include "problems/sheet_families.h"
#include "sheet/family_drawers.h"

namespace morvela {
namespace {

// Keeps what one problem's drawing draws, each mark with the digit of the
// working it writes; the marks drawn before the first digit are the
// problem's own.
class KeyRecorder final : public Drawing {
public:
  void StretchDraw(const Rect& rect, GlyphId glyph) override {
    if (glyph != GlyphId::None) Current().push_back(KeyPicture{rect, glyph});
  }
  void SetPenWidth(std::int32_t width) override { width_ = width; }
  void SetInk(Ink ink) override { ink_ = ink; }
  void MoveTo(Point point) override { at_ = point; }
  void LineTo(Point point) override {
    // The grid's cells are left out.
    if (ink_ != Ink::Light) Current().push_back(KeyLine{at_, point, width_, ink_});
    // The pen moves even when a light line is skipped, so the next stretch of a path starts from
    // the right point.
    at_ = point;
  }
  void SetFontHeight(std::int32_t) override {}
  void TextOut(Point, const std::string&) override {}
  // A QR code is the page's, drawn under no problem.
  void FillRect(const Rect&) override {}
  // The digit stays current until another is announced, so a rule drawn after the last digit is
  // filed with that digit.
  void WritesWorkingDigit(WorkingDigitRef digit) override { digit_ = digit; }

  const std::vector<KeyMark>& Problem() const { return problem_; }
  // Looks up without adding an entry: a digit that was never drawn gives an empty list, by which
  // ProblemAt knows to drop a step.
  std::vector<KeyMark> MarksOf(WorkingDigitRef digit) const {
    const auto found = written_.find({digit.Row, digit.Digit});
    return found == written_.end() ? std::vector<KeyMark>{} : found->second;
  }

private:
  std::vector<KeyMark>& Current() { return digit_ ? written_[{digit_->Row, digit_->Digit}] : problem_; }

  std::vector<KeyMark> problem_;
  std::map<std::pair<std::size_t, std::size_t>, std::vector<KeyMark>> written_;
  std::optional<WorkingDigitRef> digit_;
  std::int32_t width_ = 1;
  Ink ink_ = Ink::Black;
  Point at_;
};

struct Extent {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty = true;

  void Take(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // The first mark sets the box outright; merging it with the initial zeros would stretch the
    // box to the page's corner.
    if (Empty) {
      *this = {x0, y0, x1, y1, false};
      return;
    }
    Left = std::min(Left, x0);
    Top = std::min(Top, y0);
    Right = std::max(Right, x1);
    Bottom = std::max(Bottom, y1);
  }
  void Take(const KeyMark& mark) {
    if (const auto* picture = std::get_if<KeyPicture>(&mark)) {
      const Rect& r = picture->Where;
      Take(r.X, r.Y, r.X + r.Width, r.Y + r.Height);
      return;
    }
    const KeyLine& line = std::get<KeyLine>(mark);
    const std::int32_t half = (line.Width + 1) / 2;
    Take(std::min(line.From.X, line.To.X) - half, std::min(line.From.Y, line.To.Y) - half,
         std::max(line.From.X, line.To.X) + half, std::max(line.From.Y, line.To.Y) + half);
  }
  Rect AsRect() const { return {Left, Top, std::max(Right - Left, 1), std::max(Bottom - Top, 1)}; }
};

KeyProblem ProblemAt(const FamilyDrawer& drawer, const SheetLayout& layout, const Sheet& sheet,
                     const SheetOptions& options, std::int32_t r, std::int32_t c) {
  const std::int32_t slot = layout.SlotAt(r, c);
  // Slots count from 1 and index Problems as they are, with nothing subtracted.
  const ProblemRecord& record = sheet.Problems[slot];
  KeyRecorder recorder;
  drawer.DrawProblem(recorder, layout, sheet, record, r, c, options, true);
  const Working working = WorkOf(sheet.Row(), record.Asked());

  KeyProblem problem;
  problem.Slot = slot;
  problem.Answer = AnswerText(working.Result);
  problem.Problem = recorder.Problem();
  Extent extent;
  for (const KeyMark& mark : problem.Problem) extent.Take(mark);
  for (const WritingStep& writes : WritingSteps(sheet.Row().Family, working)) {
    KeyStep step{writes, {}};
    // Marks follow the step's order of digits, which may differ from the order they were drawn in.
    for (const WorkingDigitRef& digit : writes.Digits)
      for (const KeyMark& mark : recorder.MarksOf(digit)) step.Marks.push_back(mark);
    if (step.Marks.empty()) continue;
    for (const KeyMark& mark : step.Marks) extent.Take(mark);
    problem.Steps.push_back(std::move(step));
  }
  problem.Box = extent.AsRect();
  return problem;
}

} // namespace

std::vector<KeyProblem> KeyStepsOf(const Sheet& sheet, const SheetOptions& options, PageSize page) {
  const SheetLayout layout = LayOut(sheet, options, page);
  const FamilyDrawer& drawer = DrawerOf(sheet.Row().Family);
  std::vector<KeyProblem> problems;
  for (std::int32_t r = 1; r <= layout.Rows(); ++r)
    for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
      // A grid's last row may be short.
      if (layout.SlotAt(r, c) > NumberOf(options.Problems)) break;
      problems.push_back(ProblemAt(drawer, layout, sheet, options, r, c));
    }
  // The loops go row by row, which need not be the order of the slots.
  std::sort(problems.begin(), problems.end(),
            [](const KeyProblem& a, const KeyProblem& b) { return a.Slot < b.Slot; });
  return problems;
}

} // namespace morvela
