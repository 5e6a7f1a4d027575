#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <optional>

namespace morvela {

// Sheets to a printer queue, as the setup dialog or the command line chose
// it: one of the three targets. The page area is the paper less the
// printer's own margins for it.
struct PrinterTarget {
  QString Queue;                                           // empty: the system's default printer
  std::optional<QPageSize> PaperSize;                      // none: the queue's default paper
  std::optional<QPageLayout::Orientation> Orientation;     // none: the queue's default
  int Resolution = 1200;                                   // dots per inch of the page
  int Copies = 1;
};

// The printer Qt knows by the target's queue name, or the default printer;
// null when there is none.
inline QPrinterInfo PrinterInfoOf(const PrinterTarget& target) {
  return target.Queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(target.Queue);
}

// Sets a Qt printer object up with the target's resolution, paper and
// orientation.
inline void SetUp(QPrinter& printer, const PrinterTarget& target) {
  printer.setResolution(target.Resolution);
  if (target.PaperSize) printer.setPageSize(*target.PaperSize);
  if (target.Orientation) printer.setPageOrientation(*target.Orientation);
}

} // namespace morvela
