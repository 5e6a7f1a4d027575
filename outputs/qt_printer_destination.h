#pragma once

#include <QPainter>
#include <QPrinter>

#include <memory>
#include <optional>

#include "sheet/black_key_drawing.h"
#include "sheet/destination.h"
#include "outputs/painter_drawing.h"
#include "outputs/printer_target.h"

namespace morvela {

// Prints each sheet as one job of one page through Qt's own printer support,
// where the program is built without libcups. Qt reports only what its
// printing engine tells it: a queue that refuses a job may go unnoticed.
class QtPrinterDestination final : public Destination {
public:
  // The glyph set outlives the destination.
  QtPrinterDestination(const PrinterTarget& choice, const GlyphSet& glyphs);
  ~QtPrinterDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override;
  void AbortSheet() noexcept override;

private:
  const GlyphSet& glyphs_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::optional<PainterDrawing> drawing_;
  std::optional<BlackKeyDrawing> black_;  // a key page printed in black
};

} // namespace morvela
