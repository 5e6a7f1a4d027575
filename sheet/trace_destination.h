#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sheet/byte_sink.h"
#include "sheet/destination.h"

namespace morvela {

// Draws nothing: writes every drawing call as one JSON line, in drawing
// order, in device pixels, for checking a sheet's geometry exactly. The
// format is documented in docs/trace.md.
class TraceDestination final : public Destination, private Drawing {
public:
  // Writes every sheet to the sink as soon as it is drawn, and commits the
  // sink when the run is finished. outName: what a failure calls the
  // output, such as a file's name.
  TraceDestination(std::unique_ptr<ByteSink> out, PageSize page, std::string outName = "the trace")
      : out_(std::move(out)), outName_(std::move(outName)), page_(page) {}

  PageSize PageArea() override { return page_; }
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override;
  void AbortSheet() noexcept override {}
  void Finish() override;

private:
  void StretchDraw(const Rect& rect, GlyphId glyph) override;
  void SetPenWidth(std::int32_t width) override;
  void SetInk(Ink ink) override;
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override;
  void SetFontHeight(std::int32_t height) override;
  void TextOut(Point point, const std::string& text) override;
  void FillRect(const Rect& rect) override;

  void Write(const std::string& line);
  void Flush();
  [[noreturn]] void Fail() const;

  std::unique_ptr<ByteSink> out_;
  std::string outName_;
  std::string pending_;
  PageSize page_;
  std::int64_t sheet_ = 0;
  Point position_;
  bool failed_ = false;  // a write failed: the output ends with the sheet before
};

} // namespace morvela
