#pragma once

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "sheet/destination.h"

namespace morvela {

// Draws nothing: writes every drawing call as one JSON line, in drawing
// order, in device pixels, for checking a sheet's geometry exactly. The
// format is documented in docs/trace.md.
class TraceDestination final : public Destination, private Drawing {
public:
  // Writes to a file that appears whole, with every line, only when the run
  // is finished; an unfinished run leaves an older file as it was.
  // Throws PrintFailure when the file cannot be written.
  static std::unique_ptr<TraceDestination> ToFile(const std::string& fileName, PageSize page);
  // Writes to standard output, every sheet as soon as it is drawn.
  static std::unique_ptr<TraceDestination> ToStandardOutput(PageSize page);
  // Writes to a device that is open for writing.
  static std::unique_ptr<TraceDestination> ToDevice(std::unique_ptr<QIODevice> out, PageSize page);

  PageSize PageArea() override { return page_; }
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override;
  void AbortSheet() noexcept override {}
  void Finish() override;

private:
  void StretchDraw(const Rect& rect, GlyphId glyph) override;
  void SetPenWidth(std::int32_t width) override;
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override;
  void SetFontHeight(std::int32_t height) override;
  void TextOut(Point point, const std::string& text) override;

  TraceDestination(std::unique_ptr<QIODevice> out, PageSize page) : out_(std::move(out)), page_(page) {}
  void Write(const std::string& line);
  void Flush();
  [[noreturn]] void Fail() const;

  std::unique_ptr<QIODevice> out_;
  std::string pending_;
  PageSize page_;
  std::int64_t sheet_ = 0;
  Point position_;
  bool failed_ = false;  // a write failed: the output ends with the sheet before
};

} // namespace morvela
