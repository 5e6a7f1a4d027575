#include "sheet/cups_destination.h"

#include <cstdlib>
#include <cstring>

namespace morvela {
namespace {

// Ends the request the service does not answer in time; data is the flag
// that says so.
int GiveUp(http_t*, void* data) {
  *static_cast<bool*>(data) = true;
  return 0;
}

// Where libcups looks for the default queue before asking the server.
QString DefaultQueueNamedBy(QString* variable) {
  for (const char* name : {"LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0' && std::strcmp(value, "lp") != 0) {
      *variable = QString::fromLatin1(name);
      return QString::fromUtf8(value);
    }
  }
  return {};
}

} // namespace

CupsDestination::CupsDestination(PrinterChoice choice) : choice_(std::move(choice)) {
  choice_.Copies = std::max(1, choice_.Copies);
}

CupsDestination::~CupsDestination() {
  AbortSheet();
  if (info_ != nullptr) cups_->cupsFreeDestInfo(info_);
  if (dest_ != nullptr) cups_->cupsFreeDests(1, dest_);
  if (http_ != nullptr) cups_->httpClose(http_);
}

void CupsDestination::Fail(const QString& what) const {
  const QString text =
      destination_.isEmpty() ? what : QStringLiteral("Printer \"%1\": %2").arg(destination_, what);
  throw PrintFailure(text.toStdString());
}

// The service's own text for its last failure, or a plain one where it has none.
void CupsDestination::FailWithServiceText(const char* fallback) const {
  if (timedOut_)
    Fail(QStringLiteral("the printing service (CUPS) did not answer within %1 seconds.").arg(kTimeoutSeconds));
  const char* text = cups_->cupsLastErrorString();
  Fail(QString::fromUtf8(text != nullptr && *text != '\0' ? text : fallback));
}

// One connection for the whole run. libcups answers a look-up with "no such
// printer" when it cannot reach the server at all, so a server that is not
// there is told apart here.
void CupsDestination::Connect() {
  cups_ = &Cups();
  http_ = cups_->httpConnect2(cups_->cupsServer(), cups_->ippPort(), nullptr, AF_UNSPEC, cups_->cupsEncryption(), 1,
                              kTimeoutSeconds * 1000, nullptr);
  if (http_ == nullptr)
    Fail(QStringLiteral("the printing service (CUPS) does not answer at %1; is it running?")
             .arg(QString::fromUtf8(cups_->cupsServer())));
  cups_->httpSetTimeout(http_, kTimeoutSeconds, GiveUp, &timedOut_);
}

void CupsDestination::ResolveQueue() {
  // A queue named by LPDEST or PRINTER is looked up by its name: libcups
  // would pass over one that does not exist for the server's default.
  QString variable;
  const QString fromEnvironment = choice_.Queue.isEmpty() ? DefaultQueueNamedBy(&variable) : QString();
  const QString& wanted = choice_.Queue.isEmpty() ? fromEnvironment : choice_.Queue;
  const QByteArray name = wanted.toUtf8();
  dest_ = cups_->cupsGetNamedDest(http_, wanted.isEmpty() ? nullptr : name.constData(), nullptr);
  if (dest_ == nullptr) {
    if (timedOut_) FailWithServiceText("");
    if (!fromEnvironment.isEmpty())
      Fail(QStringLiteral("%1 names the printer \"%2\", which does not exist.").arg(variable, fromEnvironment));
    if (!wanted.isEmpty()) {
      destination_ = wanted;
      FailWithServiceText("no such printer");
    }
    const ipp_status_t status = cups_->cupsLastError();
    if (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND)
      Fail(QStringLiteral("No printer is configured: there is no default printer."));
    FailWithServiceText("the printing service does not answer");
  }
  destination_ = QString::fromUtf8(dest_->name);
  info_ = cups_->cupsCopyDestInfo(http_, dest_);
  if (info_ == nullptr) FailWithServiceText("the printer does not say what it can do.");
}

// Paper and margins: the paper chosen, else the queue's default paper, with
// the printer's own margins for it, so that the page area is what the
// printer can really print.
void CupsDestination::ResolvePaper() {
  bool found = false;
  if (choice_.PaperSize) {
    const QSizeF size = choice_.PaperSize->size(QPageSize::Millimeter);
    const int width = qRound(size.width() * 100), length = qRound(size.height() * 100);
    found = cups_->cupsGetDestMediaBySize(http_, dest_, info_, width, length, CUPS_MEDIA_FLAGS_DEFAULT, &media_) != 0;
    if (!found) {
      // A paper the printer does not list: asked for by its name, without margins.
      media_ = cups_size_t{};
      std::snprintf(media_.media, sizeof media_.media, "%s", choice_.PaperSize->key().toUtf8().constData());
      media_.width = width;
      media_.length = length;
      found = true;
    }
  } else {
    // The queue's "media-default"; libcups's own default look-up can pass it
    // over for the first paper it knows (Letter).
    char name[256] = "";
    if (ipp_attribute_t* media = cups_->cupsFindDestDefault(http_, dest_, info_, CUPS_MEDIA))
      cups_->ippAttributeString(media, name, sizeof name);
    found = (*name != '\0' &&
             cups_->cupsGetDestMediaByName(http_, dest_, info_, name, CUPS_MEDIA_FLAGS_DEFAULT, &media_) != 0) ||
            cups_->cupsGetDestMediaDefault(http_, dest_, info_, CUPS_MEDIA_FLAGS_DEFAULT, &media_) != 0;
  }
  if (!found) FailWithServiceText("the printer names no paper.");
  const QPageSize paper(QSizeF(media_.width / 100.0, media_.length / 100.0), QPageSize::Millimeter, QString(),
                        QPageSize::FuzzyMatch);
  const QMarginsF margins(media_.left / 100.0, media_.top / 100.0, media_.right / 100.0, media_.bottom / 100.0);
  const auto orientation = choice_.Orientation.value_or(QPageLayout::Portrait);
  // The margins turn with the paper.
  layout_ = QPageLayout(paper, orientation,
                        orientation == QPageLayout::Landscape
                            ? QMarginsF(margins.top(), margins.right(), margins.bottom(), margins.left())
                            : margins,
                        QPageLayout::Millimeter);
}

PageSize CupsDestination::PageArea() {
  if (!area_) {
    Connect();
    ResolveQueue();
    ResolvePaper();
    const QRect area = layout_.paintRectPixels(choice_.Resolution);
    area_ = PageSize{area.width(), area.height()};
  }
  return *area_;
}

// A stopped queue would take the job and hold it, reporting success: say so
// now. A queue that rejects jobs says so itself when the job is created.
void CupsDestination::CheckNotStopped() {
  const char* uri = cups_->cupsGetOption("printer-uri-supported", dest_->num_options, dest_->options);
  if (uri == nullptr) return;
  ipp_t* request = cups_->ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kWanted[] = {"printer-state", "printer-state-message"};
  cups_->ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
  ipp_t* response = cups_->cupsDoRequest(http_, request, "/");  // frees the request
  if (response == nullptr) FailWithServiceText("the printer does not answer.");
  ipp_attribute_t* state = cups_->ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
  const bool stopped = state != nullptr && cups_->ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
  QString message;
  if (ipp_attribute_t* text = cups_->ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
    message = QString::fromUtf8(cups_->ippGetString(text, 0, nullptr));
  cups_->ippDelete(response);
  if (stopped)
    Fail(QStringLiteral("the printer is stopped; the sheet would wait in its queue%1")
             .arg(message.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(message)));
}

Drawing& CupsDestination::BeginSheet(const PageInfo& page) {
  if (page.WritesText) RequireTextFont();
  CheckNotStopped();
  page_.setData(QByteArray());
  page_.open(QIODevice::WriteOnly);
  document_.emplace(page_, FrameOf(layout_, choice_.Resolution), parts_);
  document_->BeginPage();
  return *document_;
}

void CupsDestination::EndSheet() {
  document_->Finish();
  document_.reset();
  page_.close();
  Submit(page_.data());
  page_.setData(QByteArray());
}

void CupsDestination::AbortSheet() noexcept {
  document_.reset();
  page_.close();
}

void CupsDestination::Submit(const QByteArray& pdf) {
  cups_option_t* options = nullptr;
  int count = cups_->cupsAddOption("media", media_.media, 0, &options);
  const QByteArray copies = QByteArray::number(choice_.Copies);
  count = cups_->cupsAddOption("copies", copies.constData(), count, &options);
  int job = 0;
  const ipp_status_t created = cups_->cupsCreateDestJob(http_, dest_, info_, &job, "Morvela", count, options);
  cups_->cupsFreeOptions(count, options);
  if (created > IPP_STATUS_OK_EVENTS_COMPLETE || job == 0) FailWithServiceText("the printer refused the job.");

  const auto cancelAndFail = [&](const char* fallback) {
    const QString text = timedOut_ ? QString() : QString::fromUtf8(cups_->cupsLastErrorString());
    cups_->cupsCancelDestJob(http_, dest_, job);
    if (timedOut_ || text.isEmpty()) FailWithServiceText(fallback);
    Fail(text);
  };
  if (cups_->cupsStartDestDocument(http_, dest_, info_, job, "sheet", CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE)
    cancelAndFail("the printer refused the sheet.");
  if (cups_->cupsWriteRequestData(http_, pdf.constData(), static_cast<size_t>(pdf.size())) != HTTP_STATUS_CONTINUE) {
    cups_->cupsFinishDestDocument(http_, dest_, info_);
    cancelAndFail("the sheet could not be sent.");
  }
  if (cups_->cupsFinishDestDocument(http_, dest_, info_) > IPP_STATUS_OK_EVENTS_COMPLETE)
    cancelAndFail("the printer did not accept the sheet.");
}

} // namespace morvela
