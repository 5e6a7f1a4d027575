#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "sheet/layout/sheet_layout.h"
#include "sheet/picture.h"

namespace morvela {

// A failure of the printing service, carrying the service's own text.
class PrintFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct PageSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The printer operations a sheet is drawn with. Coordinates are device
// pixels of the page area, origin at its top-left corner. Any operation may
// throw PrintFailure.
class Canvas {
public:
  virtual ~Canvas() = default;

  // The page area available for drawing; read before the job begins.
  virtual PageSize PageArea() = 0;
  // Opens a job of one page.
  virtual void BeginDoc() = 0;
  // Ends the page and the job and hands the job over.
  virtual void EndDoc() = 0;
  // Closes a job whose drawing failed, handing nothing over. Must not throw.
  virtual void AbortDoc() noexcept = 0;

  // Stretches the picture to fill the rectangle exactly, opaque.
  virtual void StretchDraw(const Rect& rect, const Picture& picture) = 0;
  virtual void SetPenWidth(std::int32_t width) = 0;
  virtual void MoveTo(Point point) = 0;
  virtual void LineTo(Point point) = 0;
  // Height of the full character cell in device pixels.
  virtual void SetFontHeight(std::int32_t height) = 0;
  // Writes text with the top-left corner of its first character cell at the point.
  virtual void TextOut(Point point, const std::string& text) = 0;
};

} // namespace morvela
