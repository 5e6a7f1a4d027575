#pragma once

#include <QList>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "outputs/destinations.h"
#include "window/window_settings.h"

class QWidget;

namespace morvela {

// Where the window's sheets go: the printer the setup dialog confirmed, else
// the setup kept from an earlier start, else the default printer with its
// own paper.
class PrinterSetup {
public:
  // What the setup asks of the printing service; an empty one asks the
  // service itself.
  struct Service {
    // The names of the printers there are; throws PrintFailure when the
    // printing service cannot say.
    std::function<QStringList()> PrinterNames;
    // The papers a printer offers ('' for the default printer).
    std::function<QList<QPageSize>(const QString& queue)> PrinterPapers;
  };

  explicit PrinterSetup(Service service = {});
  ~PrinterSetup();
  PrinterSetup(const PrinterSetup&) = delete;
  PrinterSetup& operator=(const PrinterSetup&) = delete;

  // The setup kept from an earlier start (none: the default printer); it
  // stands until a setup is confirmed.
  void Restore(std::optional<KeptPrinterSetup> kept);
  // The setup as it would be kept now.
  std::optional<KeptPrinterSetup> Choice() const;
  // Where the sheets go now.
  Target PrintTarget() const;
  // The printer the preview draws on: set up as the sheets' destination is,
  // so that it shows the same page area.
  std::unique_ptr<QPrinter> PreviewPrinter() const;

  // Opens the printer setup dialog over parent, showing the setup as it is;
  // true when the user confirmed a new one.
  bool Choose(QWidget* parent);

  // Before a run of that many pages on a kept setup: a kept printer that is
  // gone gives way to the default one, and a kept paper that cannot be used
  // to the printer's own, each said once in a box over parent. False when
  // the printing service cannot say which printers there are: that is said
  // instead, the choice is kept, and the run must not start.
  bool ReadyToPrint(QWidget* parent, std::int64_t pages);

  // Called before the setup opens a box (a pressed picture must not stay
  // pressed under it), and after the setup to be kept changed.
  std::function<void()> BeforeBox;
  std::function<void()> Changed;

private:
  bool CheckKeptPrinter(QWidget* parent, std::int64_t pages);
  void CheckKeptPaper(QWidget* parent);
  void Say(const std::function<void()>& box);

  Service service_;
  std::unique_ptr<QPrinter> printer_;              // the setup dialog's printer, once confirmed
  std::optional<KeptPrinterSetup> keptPrinter_;  // the printer kept from an earlier start
};

} // namespace morvela
