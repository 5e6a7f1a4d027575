#pragma once

#include <QPainter>
#include <QPrinter>

#include <optional>
#include <vector>

#include "sheet/destination.h"
#include "sheet/painter_drawing.h"

namespace morvela {

// Draws the sheets of a run as the pages of one printer that is not printed
// on: the one a print preview paints, which shows them on that printer's
// page area. The printer is set up by the caller (paper, orientation,
// resolution) and outlives the destination.
class PreviewDestination final : public Destination {
public:
  explicit PreviewDestination(QPrinter& printer) : printer_(printer) {}
  ~PreviewDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override {}             // a page ends when the next one begins
  void AbortSheet() noexcept override {}  // a page begun stays, with what was drawn on it
  void Finish() override;

  // What each page drawn shows, in order.
  const std::vector<PageInfo>& Pages() const { return pages_; }

private:
  QPrinter& printer_;
  QPainter painter_;
  std::optional<PainterDrawing> drawing_;
  std::vector<PageInfo> pages_;
};

} // namespace morvela
