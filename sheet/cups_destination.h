#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "sheet/destination.h"
#include "sheet/painter_drawing.h"
#include "sheet/printer_choice.h"

namespace morvela {

// Prints each sheet as one job of one page on a CUPS queue: the named one,
// or the server's default. The page is drawn as a grey PDF and handed to
// CUPS with every step checked, so a refused or stopped queue is reported
// instead of losing the sheet (Qt's own CUPS engine ignores the outcome).
class CupsDestination final : public Destination {
public:
  explicit CupsDestination(PrinterChoice choice);
  ~CupsDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override;
  void AbortSheet() noexcept override;

private:
  void ResolveDestination();
  void Submit(const QByteArray& pdf);
  QString SpoolFile() const;

  PrinterChoice choice_;
  QString destination_;
  QPageLayout layout_;
  int resolution_ = 1200;
  QTemporaryDir spool_;
  std::unique_ptr<QPrinter> writer_;
  QPainter painter_;
  std::optional<PainterDrawing> drawing_;
};

} // namespace morvela
