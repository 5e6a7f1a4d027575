#pragma once

#include <QBuffer>
#include <QPageLayout>
#include <QString>

#include <optional>

#include "sheet/cups_library.h"
#include "sheet/destination.h"
#include "sheet/pdf_document.h"
#include "sheet/printer_choice.h"

namespace morvela {

// Prints each sheet as one job of one page on a CUPS queue: the named one,
// or the system's default. The page is drawn as a PDF and handed to CUPS
// with every step checked, so a refused or stopped queue is reported
// instead of losing the sheet (Qt's own CUPS engine ignores the outcome).
//
// The queue, its paper and the page area are looked up once a run, on one
// connection; a sheet then costs three requests: the queue's state, the job
// and its document. A service that stops answering fails the sheet after
// 30 seconds instead of hanging the run.
class CupsDestination final : public Destination {
public:
  explicit CupsDestination(PrinterChoice choice);
  ~CupsDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override;
  void AbortSheet() noexcept override;

  // The service gives up on a request after this long.
  static constexpr int kTimeoutSeconds = 30;

private:
  void Connect();
  void ResolveQueue();
  void ResolvePaper();
  void CheckNotStopped();
  void Submit(const QByteArray& pdf);
  [[noreturn]] void Fail(const QString& what) const;
  [[noreturn]] void FailWithServiceText(const char* fallback) const;

  PrinterChoice choice_;
  const CupsLibrary* cups_ = nullptr;  // opened by the first request of the run
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  bool timedOut_ = false;
  QString destination_;
  cups_size_t media_{};
  QPageLayout layout_;
  std::optional<PageSize> area_;
  QBuffer page_;
  PdfParts parts_;  // the pictures and glyphs every sheet's document shares
  std::optional<PdfDocument> document_;
};

} // namespace morvela
