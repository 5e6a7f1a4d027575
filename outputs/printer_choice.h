#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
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

// The printer Qt knows by the choice's queue name, or the default printer;
// null when there is none.
inline QPrinterInfo PrinterInfoOf(const PrinterChoice& choice) {
  return choice.Queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(choice.Queue);
}

// Sets a Qt printer object up with the choice's resolution, paper and
// orientation.
inline void SetUp(QPrinter& printer, const PrinterChoice& choice) {
  printer.setResolution(choice.Resolution);
  if (choice.PaperSize) printer.setPageSize(*choice.PaperSize);
  if (choice.Orientation) printer.setPageOrientation(*choice.Orientation);
}

} // namespace morvela
