#include "sheet/page_fit.h"

#include <cmath>

#include "sheet/answer_strip.h"
#include "sheet/review_renderer.h"

namespace morvela {
namespace {

std::string PointText(Point p) {
  std::string text = std::to_string(p.X);
  text.insert(0, 1, '(');
  return text.append(", ").append(std::to_string(p.Y)).append(")");
}

std::string RectText(const Rect& r) {
  return std::to_string(r.Width) + "x" + std::to_string(r.Height) + " at " + PointText({r.X, r.Y});
}

bool IsBetween(GlyphId glyph, GlyphId first, GlyphId last) {
  return static_cast<std::int32_t>(first) <= static_cast<std::int32_t>(glyph) &&
         static_cast<std::int32_t>(glyph) <= static_cast<std::int32_t>(last);
}

bool IsDigit(GlyphId glyph) { return IsBetween(glyph, GlyphId::Digit0, GlyphId::Digit9); }

std::string GlyphWords(GlyphId glyph) {
  if (IsDigit(glyph)) return "a digit";
  if (IsBetween(glyph, GlyphId::RedDigit0, GlyphId::RedDigit9)) return "a digit of the key";
  switch (glyph) {
    case GlyphId::Times: return "the times sign";
    case GlyphId::Name: return "the name label";
    case GlyphId::Open: return "the opening bracket";
    case GlyphId::Close: return "the closing bracket";
    case GlyphId::Plus: return "the plus sign";
    case GlyphId::Minus: return "the minus sign";
    case GlyphId::Bracket: return "the division bracket";
    case GlyphId::Point: return "a decimal point";
    case GlyphId::RedPoint: return "a decimal point of the key";
    default: return "a picture";
  }
}

// How small an item may be drawn.
enum class LeastSize {
  None,   // down to nothing, as the picture sheets' own layout has it
  Pixel,  // at least a pixel across and down
};

// The five picture sheets with none but the options they always had (their
// six counts, the name header and the answers) are drawn as they always
// were, with no lower bound on any size: the recorded outputs hold them so
// down to a page of 100x141 pixels. Everything added since is drawn whole.
LeastSize LeastSizeOf(const Sheet& sheet, const SheetOptions& options, const SheetPage& page) {
  const bool plainOptions = !options.Code && !options.Heading && !options.Grid && !options.Numbers && !options.Qr &&
                            !IsLargePrint(options.Problems);
  const bool plainPage = !page.Key && page.Name.empty();
  return IsButtonType(sheet.Type) && plainOptions && plainPage ? LeastSize::None : LeastSize::Pixel;
}

// Draws nothing: notes the first item that is off the page or has no size,
// and counts the problems' digits drawn.
class FitCheck final : public Drawing {
public:
  FitCheck(PageSize area, LeastSize least) : area_(area), least_(least) {}

  const std::optional<PageMisfitReport>& Misfit() const { return misfit_; }
  std::int64_t Digits() const { return digits_; }

  void StretchDraw(const Rect& rect, GlyphId glyph) override {
    if (glyph == GlyphId::None) return;
    if (IsDigit(glyph)) ++digits_;
    if (rect.Width < 1 || rect.Height < 1) return Note(PageMisfit::NoSize, GlyphWords(glyph) + " of " + RectText(rect));
    if (!Inside({rect.X, rect.Y}) || !Inside({rect.X + rect.Width, rect.Y + rect.Height}))
      Note(PageMisfit::OffPage, GlyphWords(glyph) + " of " + RectText(rect));
  }
  void SetPenWidth(std::int32_t width) override {
    if (width < 1) Note(PageMisfit::NoSize, "a pen " + std::to_string(width) + " pixels wide");
  }
  void SetInk(Ink) override {}
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override {
    if (point == position_) Note(PageMisfit::NoSize, "a line of no length at " + PointText(point));
    if (!Inside(position_) || !Inside(point))
      Note(PageMisfit::OffPage, "a line from " + PointText(position_) + " to " + PointText(point));
    position_ = point;
  }
  void SetFontHeight(std::int32_t height) override {
    font_ = height;
    if (height < 1) Note(PageMisfit::NoSize, "text " + std::to_string(height) + " pixels high");
  }
  void FillRect(const Rect& rect) override {
    if (rect.Width < 1 || rect.Height < 1) return Note(PageMisfit::NoSize, "a square of the QR code of " + RectText(rect));
    if (!Inside({rect.X, rect.Y}) || !Inside({rect.X + rect.Width, rect.Y + rect.Height}))
      Note(PageMisfit::OffPage, "a square of the QR code of " + RectText(rect));
  }
  void TextOut(Point point, const std::string& text) override {
    const auto width = static_cast<std::int32_t>(std::lround(EmsOf(text) * font_));
    if (!Inside(point) || !Inside({point.X + width, point.Y + font_}))
      Note(PageMisfit::OffPage, "the text \"" + text + "\" at " + PointText(point));
  }

private:
  // Right and bottom edges are exclusive: an item may end on the page's edge.
  bool Inside(Point p) const { return p.X >= 0 && p.Y >= 0 && p.X <= area_.Width && p.Y <= area_.Height; }

  void Note(PageMisfit misfit, std::string what) {
    if (misfit == PageMisfit::NoSize && least_ == LeastSize::None) return;
    if (!misfit_) misfit_ = PageMisfitReport{misfit, std::move(what)};
  }

  PageSize area_;
  LeastSize least_;
  Point position_;
  std::int32_t font_ = 0;
  std::int64_t digits_ = 0;
  std::optional<PageMisfitReport> misfit_;
};

// Every digit a pupil reads on the page, as the problems are written.
std::int64_t DigitsShown(const Sheet& sheet, const SheetOptions& options) {
  std::int64_t digits = 0;
  for (const Problem& problem : ProblemsShown(sheet, options))
    digits += DigitCount(problem.First) + DigitCount(problem.Second);
  return digits;
}

} // namespace

std::optional<PageMisfitReport> MisfitOf(const Sheet& sheet, const SheetOptions& options, const SheetPage& page,
                                         PageSize area) {
  FitCheck check(area, LeastSizeOf(sheet, options, page));
  DrawSheet(check, LayOut(sheet, options, area), sheet, options, page);
  if (check.Misfit()) return check.Misfit();
  if (check.Digits() < DigitsShown(sheet, options))
    return PageMisfitReport{PageMisfit::ProblemLost, "the problems' digits: " + std::to_string(check.Digits()) +
                                                         " of " + std::to_string(DigitsShown(sheet, options)) +
                                                         " are drawn"};
  return std::nullopt;
}

std::optional<PageMisfitReport> MisfitOf(const ReviewSheet& sheet, const SheetOptions& options, const SheetPage& page,
                                         PageSize area) {
  // A review is new: drawn whole, down to a pixel, as everything added since the picture sheets.
  FitCheck check(area, LeastSize::Pixel);
  DrawReview(check, LayOut(sheet, options, area), sheet, options, page);
  if (check.Misfit()) return check.Misfit();
  std::int64_t shown = 0;
  for (const Problem& problem : ProblemsShown(sheet)) shown += DigitCount(problem.First) + DigitCount(problem.Second);
  if (check.Digits() < shown)
    return PageMisfitReport{PageMisfit::ProblemLost, "the problems' digits: " + std::to_string(check.Digits()) +
                                                         " of " + std::to_string(shown) + " are drawn"};
  return std::nullopt;
}

PrintFailure PageTooSmallFailure(const PageMisfitReport& misfit, PageSize area) {
  return PrintFailure(PrintFailureCause(PrintProblem::PageTooSmall, misfit.What), "the page of " + std::to_string(area.Width) + "x" + std::to_string(area.Height) +
                                 " pixels is too small for the sheet: " + misfit.What + " would not be drawn whole");
}

} // namespace morvela
