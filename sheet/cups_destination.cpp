#include "sheet/cups_destination.h"

#include "sheet/pdf_destination.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace morvela {
namespace {

[[noreturn]] void Fail(const QString& destination, const QString& what) {
  const QString text = destination.isEmpty()
                           ? what
                           : QStringLiteral("Printer \"%1\": %2").arg(destination, what);
  throw PrintFailure(text.toStdString());
}

// The service's own text for its last failure, or a plain one where it has none.
QString ServiceText(const char* fallback) {
  const char* text = cupsLastErrorString();
  return QString::fromUtf8(text != nullptr && *text != '\0' ? text : fallback);
}

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

DestPtr LookUp(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : utf8.constData(), nullptr));
}

QString Option(const cups_dest_t& dest, const char* key) {
  return QString::fromUtf8(cupsGetOption(key, dest.num_options, dest.options));
}

// Paper and margins: the one chosen, else the queue's default paper, with
// the printer's own minimum margins so that the page area is what the
// printer can really print.
QPageLayout PrinterLayout(const QString& destination, const PrinterChoice& choice) {
  // A printer object bound to the queue knows its default paper and the
  // margins of every paper in every orientation.
  QPrinter probe(QPrinterInfo::printerInfo(destination), QPrinter::HighResolution);
  if (choice.PaperSize) probe.setPageSize(*choice.PaperSize);
  if (choice.Orientation) probe.setPageOrientation(*choice.Orientation);
  QPageLayout layout = probe.pageLayout();
  layout.setMargins(layout.minimumMargins());
  return layout;
}

// libcups answers a look-up with "no such printer" when it cannot reach the
// server at all; ask the server directly first so that the user hears the
// real reason.
void CheckServer(const QString& destination) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (http == nullptr)
    Fail(destination, QStringLiteral("the printing service (CUPS) does not answer at %1; is it running?")
                          .arg(QString::fromUtf8(cupsServer())));
  httpClose(http);
}

// Why the queue is stopped, as its operator said: libcups leaves this out of
// the destination's options, so ask the server for it.
QString StateMessage(const cups_dest_t& dest) {
  const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
  if (uri == nullptr) return {};
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-state-message");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees the request
  QString message;
  if (ipp_attribute_t* attribute = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
    message = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
  ippDelete(response);
  return message;
}

} // namespace

CupsDestination::CupsDestination(PrinterChoice choice) : choice_(std::move(choice)) {
  choice_.Copies = std::max(1, choice_.Copies);
  resolution_ = choice_.Resolution;
}

CupsDestination::~CupsDestination() { AbortSheet(); }

void CupsDestination::ResolveDestination() {
  const QString& requested = choice_.Queue;
  CheckServer(requested);
  const DestPtr dest = LookUp(requested);
  if (!dest) {
    if (requested.isEmpty()) {
      const ipp_status_t status = cupsLastError();
      Fail({}, status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND
                   ? QStringLiteral("No printer is configured: there is no default printer.")
                   : QStringLiteral("No printer is available: %1").arg(ServiceText("the printing service does not answer")));
    }
    Fail(requested, ServiceText("no such printer"));
  }
  destination_ = QString::fromUtf8(dest->name);
}

PageSize CupsDestination::PageArea() {
  ResolveDestination();
  layout_ = PrinterLayout(destination_, choice_);
  const QRect area = layout_.paintRectPixels(resolution_);
  return {area.width(), area.height()};
}

Drawing& CupsDestination::BeginSheet(const PageInfo&) {
  // A stopped queue would take the job and hold it, reporting success: say so
  // now. A queue that rejects jobs says so itself when the job is created.
  const DestPtr dest = LookUp(destination_);
  if (!dest) Fail(destination_, ServiceText("no such printer"));
  if (Option(*dest, "printer-state") == QLatin1String("5")) {
    const QString message = StateMessage(*dest);
    Fail(destination_, QStringLiteral("the printer is stopped; the sheet would wait in its queue%1")
                           .arg(message.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(message)));
  }
  if (!spool_.isValid()) Fail(destination_, QStringLiteral("no room for the page: %1").arg(spool_.errorString()));
  writer_ = PdfPrinter(SpoolFile(), layout_, resolution_);
  if (!painter_.begin(writer_.get())) Fail(destination_, QStringLiteral("cannot start the page."));
  PainterDrawing::Prepare(painter_);
  drawing_.emplace(painter_);
  return *drawing_;
}

QString CupsDestination::SpoolFile() const { return spool_.filePath(QStringLiteral("sheet.pdf")); }

void CupsDestination::EndSheet() {
  painter_.end();
  writer_.reset();
  QByteArray pdf;
  try {
    pdf = TakeFinishedPdf(SpoolFile());
  } catch (const PrintFailure& failure) {
    Fail(destination_, QString::fromUtf8(failure.what()));
  }
  Submit(pdf);
}

void CupsDestination::AbortSheet() noexcept {
  if (painter_.isActive()) painter_.end();
  writer_.reset();
  QFile::remove(SpoolFile());
}

void CupsDestination::Submit(const QByteArray& pdf) {
  const QByteArray name = destination_.toUtf8();
  cups_option_t* options = nullptr;
  int count = 0;
  const QByteArray media = layout_.pageSize().key().toUtf8();
  count = cupsAddOption("media", media.constData(), count, &options);
  const QByteArray copies = QByteArray::number(choice_.Copies);
  count = cupsAddOption("copies", copies.constData(), count, &options);

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "Morvela", count, options);
  cupsFreeOptions(count, options);
  if (job == 0) Fail(destination_, ServiceText("the printer refused the job."));

  auto cancel = [&] { cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0); };
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "sheet", CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    const QString text = ServiceText("the printer refused the sheet.");
    cancel();
    Fail(destination_, text);
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) !=
      HTTP_STATUS_CONTINUE) {
    const QString text = ServiceText("the sheet could not be sent.");
    cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
    cancel();
    Fail(destination_, text);
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    const QString text = ServiceText("the printer did not accept the sheet.");
    cancel();
    Fail(destination_, text);
  }
}

} // namespace morvela
