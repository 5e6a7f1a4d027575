#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "problems/problem_table.h"
#include "sheet/canvas.h"

namespace morvela {

// Draws nothing: writes every canvas call as one JSON line, in drawing order,
// in device pixels, for checking a sheet's geometry exactly.
class TraceCanvas final : public Canvas {
public:
  TraceCanvas(std::ostream& out, PageSize page) : out_(out), page_(page) {}

  // What the next sheet's begin line reports: its number and its problems.
  void NextSheet(std::int32_t sheet, std::vector<Candidate> problems);

  PageSize PageArea() override { return page_; }
  void BeginDoc() override;
  void EndDoc() override;
  void AbortDoc() noexcept override;
  void StretchDraw(const Rect& rect, const Picture& picture) override;
  void SetPenWidth(std::int32_t width) override;
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override;
  void SetFontHeight(std::int32_t height) override;
  void TextOut(Point point, const std::string& text) override;

private:
  void Line(const std::string& json);
  std::ostream& out_;
  PageSize page_;
  std::int32_t sheet_ = 0;
  std::vector<Candidate> problems_;
  Point position_;
};

} // namespace morvela
