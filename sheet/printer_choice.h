#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

namespace morvela {

// A printer as the setup dialog or the command line chose it. The page area
// is the paper less the printer's own margins for it.
struct PrinterChoice {
  QString Queue;                                           // empty: the system's default printer
  std::optional<QPageSize> PaperSize;                      // none: the queue's default paper
  std::optional<QPageLayout::Orientation> Orientation;     // none: the queue's default
  int Resolution = 1200;                                   // dots per inch of the page
  int Copies = 1;
};

} // namespace morvela
