#pragma once

#include <QFont>
#include <QPainter>

#include "sheet/canvas.h"

namespace morvela {

// The drawing half of a canvas on a QPainter; the adapters add the job.
class PainterCanvas : public Canvas {
public:
  void StretchDraw(const Rect& rect, const Picture& picture) override;
  void SetPenWidth(std::int32_t width) override;
  void MoveTo(Point point) override { position_ = point; }
  void LineTo(Point point) override;
  void SetFontHeight(std::int32_t height) override;
  void TextOut(Point point, const std::string& text) override;

protected:
  // Starts painting on the device; false if the device could not be opened.
  bool BeginPainting(QPaintDevice& device);
  QPainter painter_;

private:
  Point position_;
};

} // namespace morvela
