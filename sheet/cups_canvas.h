#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QString>

#include <memory>

#include "sheet/painter_canvas.h"

namespace morvela {

// Prints each sheet as one job of one page on a CUPS queue: the named one,
// or the server's default. The page is drawn as a grey PDF and handed to
// CUPS with every step checked, so a refused or stopped queue is reported
// instead of losing the sheet (Qt's own CUPS engine ignores the outcome).
class CupsCanvas final : public PainterCanvas {
public:
  // printerName empty: the default destination. The paper and copies come
  // from the setup dialog's printer where one was chosen.
  explicit CupsCanvas(QString printerName = {}, const QPrinter* configured = nullptr);
  ~CupsCanvas() override;

  PageSize PageArea() override;
  void BeginDoc() override;
  void EndDoc() override;
  void AbortDoc() noexcept override;

private:
  void ResolveDestination();
  void Submit(const QByteArray& pdf);
  QString SpoolFile() const;

  QString requested_;
  const QPrinter* configured_;
  QString destination_;
  QPageLayout layout_;
  int resolution_ = 1200;
  int copies_ = 1;
  QTemporaryDir spool_;
  std::unique_ptr<QPrinter> writer_;
};

} // namespace morvela
