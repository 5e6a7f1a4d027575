#pragma once

#include <QPageLayout>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheet/byte_sink.h"
#include "outputs/cups_connection.h"
#include "outputs/cups_library.h"
#include "sheet/black_key_drawing.h"
#include "sheet/destination.h"
#include "outputs/glyph_set.h"
#include "outputs/pdf_document.h"
#include "outputs/printer_target.h"

namespace morvela {

// Prints each sheet as one job of one page on a CUPS queue: the named one,
// or the system's default. The page is drawn as a PDF and handed to CUPS
// with every step checked, so a refused or stopped queue is reported
// instead of losing the sheet (Qt's own CUPS engine ignores the outcome).
//
// The queue, its paper and the page area are looked up once a run, on one
// connection; a sheet then costs one request, the job with its document
// (Print-Job), and the queue's state is asked before the first sheet and
// again before a sheet once a second has passed (bench/cups_run.sh counts
// them). A service that stops answering, or answers too slowly, fails the
// run after 30 seconds instead of hanging it: the look-ups have that long,
// and so has each sheet (cups_connection.h).
class CupsDestination final : public Destination {
public:
  // stopAsked: asked while a request waits; true gives the request up. The
  // glyph set outlives the destination.
  CupsDestination(PrinterTarget choice, const GlyphSet& glyphs, std::function<bool()> stopAsked = {});
  ~CupsDestination() override;

  PageSize PageArea() override;
  Drawing& BeginSheet(const PageInfo& page) override;
  void EndSheet() override;
  void AbortSheet() noexcept override;
  // The run's jobs that are still pending or held are cancelled; those the
  // printer has begun are left to finish.
  std::int64_t WithdrawWaiting() override;

  static constexpr int kTimeoutSeconds = CupsConnection::kTimeoutSeconds;
  // How often a run asks whether the queue has been stopped.
  static constexpr int kStateSeconds = 1;

private:
  void ResolveQueue();
  void ResolvePaper();
  void ResolveJobAddress();
  void CheckNotStopped();
  // The queue's state, asked again when kStateSeconds have passed.
  void CheckNotStoppedNow();
  void Submit(const std::string& pdf);
  [[noreturn]] void Fail(PrintFailureCause cause, const QString& what) const;
  // The request just made got no answer, or an answer that is no IPP.
  [[noreturn]] void FailRequest() const;
  // The queue refused what was asked: its own words, else the fallback.
  [[noreturn]] void FailRefused(const char* fallback) const;
  // Whether the service answers a question every CUPS answers.
  bool ServiceAnswers();

  PrinterTarget choice_;
  std::function<bool()> stopAsked_;
  const CupsLibrary* cups_ = nullptr;  // opened by the first request of the run
  std::optional<CupsConnection> connection_;
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  QString destination_;
  cups_size_t media_{};
  QPageLayout layout_;
  std::optional<PageSize> area_;
  StringSink page_;  // the sheet's document
  PdfParts parts_;  // the pictures and glyphs every sheet's document shares
  std::optional<PdfDocument> document_;
  std::optional<BlackKeyDrawing> black_;  // a key page printed in black
  std::vector<int> jobs_;  // the jobs of the run, in the order they were made
  std::optional<std::chrono::steady_clock::time_point> stateAsked_;  // when the queue's state was last asked
  std::string jobAddress_;   // the queue's printer-uri
  std::string jobResource_;  // and the resource a job is posted to
};

} // namespace morvela
