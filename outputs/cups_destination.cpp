#include "outputs/cups_destination.h"

#include <cstdlib>
#include <cstring>
#include <set>

namespace morvela {
namespace {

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

CupsDestination::CupsDestination(PrinterTarget choice, const GlyphSet& glyphs, std::function<bool()> stopAsked)
    : choice_(std::move(choice)), stopAsked_(std::move(stopAsked)), parts_(glyphs) {
  choice_.Copies = std::max(1, choice_.Copies);
}

CupsDestination::~CupsDestination() {
  AbortSheet();
  if (info_ != nullptr) cups_->cupsFreeDestInfo(info_);
  if (dest_ != nullptr) cups_->cupsFreeDests(1, dest_);
}

void CupsDestination::Fail(PrintFailureCause cause, const QString& what) const {
  if (cause.Printer.empty()) cause.Printer = destination_.toStdString();
  if (connection_) cause.Server = connection_->Server();
  const QString text =
      destination_.isEmpty() ? what : QStringLiteral("Printer \"%1\": %2").arg(destination_, what);
  throw PrintFailure(std::move(cause), text.toStdString());
}

void CupsDestination::FailRequest() const { connection_->FailRequest(destination_.toStdString()); }

// A request the service answered with an error of the queue's own.
void CupsDestination::FailRefused(const char* fallback) const {
  const ipp_status_t status = cups_->cupsLastError();
  // libcups files a broken exchange under these two.
  if (connection_->GivenUp() || status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
    FailRequest();
  const char* text = cups_->cupsLastErrorString();
  const QString said = QString::fromUtf8(text != nullptr && *text != '\0' ? text : fallback);
  Fail(PrintFailureCause(PrintProblem::PrinterRefused, said.toStdString()), said);
}

// libcups answers a look-up with "no such printer" (or "no default
// printer") whatever went wrong, a server that is not there or that answers
// garbage included; and for a name it does not find it searches again on
// connections of its own, unbounded in time. So the service is asked a
// question first that every CUPS answers: only a service that answered is
// then asked for the queue.
bool CupsDestination::ServiceAnswers() {
  ipp_t* request = cups_->ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = cups_->cupsDoRequest(http_, request, "/");  // frees the request
  if (response == nullptr) return false;
  // Without a default, a CUPS answers "not found".
  const ipp_status_t status = cups_->ippGetStatusCode(response);
  cups_->ippDelete(response);
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND;
}

void CupsDestination::ResolveQueue() {
  connection_.emplace(*cups_, stopAsked_);
  http_ = connection_->Http();
  // A queue named by LPDEST or PRINTER is looked up by its name: libcups
  // would pass over one that does not exist for the server's default.
  QString variable;
  const QString fromEnvironment = choice_.Queue.isEmpty() ? DefaultQueueNamedBy(&variable) : QString();
  const QString& wanted = choice_.Queue.isEmpty() ? fromEnvironment : choice_.Queue;
  if (!ServiceAnswers()) {
    destination_ = wanted;
    FailRequest();
  }
  const QByteArray name = wanted.toUtf8();
  dest_ = cups_->cupsGetNamedDest(http_, wanted.isEmpty() ? nullptr : name.constData(), nullptr);
  if (dest_ == nullptr) {
    if (connection_->GivenUp()) FailRequest();
    if (!fromEnvironment.isEmpty()) {
      PrintFailureCause cause(PrintProblem::NoSuchPrinter);
      cause.Printer = name.toStdString();
      cause.Variable = variable.toStdString();
      Fail(cause, QStringLiteral("%1 names the printer \"%2\", which does not exist.").arg(variable, fromEnvironment));
    }
    if (wanted.isEmpty())
      Fail(PrintFailureCause(PrintProblem::NoDefaultPrinter),
           QStringLiteral("No printer is configured: there is no default printer."));
    destination_ = wanted;
    Fail(PrintFailureCause(PrintProblem::NoSuchPrinter), QStringLiteral("no such printer"));
  }
  destination_ = QString::fromUtf8(dest_->name);
  info_ = cups_->cupsCopyDestInfo(http_, dest_);
  if (info_ == nullptr) FailRequest();
  ResolveJobAddress();
}

// Where a job is posted: the queue's own address, as the service gave it,
// and the resource in it (/printers/NAME, or /classes/NAME).
void CupsDestination::ResolveJobAddress() {
  const char* uri = cups_->cupsGetOption("printer-uri-supported", dest_->num_options, dest_->options);
  jobAddress_ = uri != nullptr ? uri : "ipp://localhost/printers/" + destination_.toStdString();
  char scheme[32], user[256], host[256], resource[1024];
  int port = 0;
  if (cups_->httpSeparateURI(HTTP_URI_CODING_ALL, jobAddress_.c_str(), scheme, sizeof scheme, user, sizeof user, host,
                             sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
    Fail(PrintFailureCause(PrintProblem::PrinterRefused, jobAddress_),
         QStringLiteral("the printer's address %1 cannot be read.").arg(QString::fromStdString(jobAddress_)));
  jobResource_ = resource;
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
  if (connection_->GivenUp()) FailRequest();
  if (!found) FailRefused("the printer names no paper.");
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
    cups_ = &Cups();
    ResolveQueue();
    ResolvePaper();
    const QRect area = layout_.paintRectPixels(choice_.Resolution);
    area_ = PageSize{area.width(), area.height()};
  }
  return *area_;
}

// A stopped queue would take the job and hold it, reporting success: say so
// before the first sheet. A queue stopped during a run is seen within a
// second's sheets; asking before every sheet would cost a request a sheet
// for that. A queue that rejects jobs says so itself when the job is made.
void CupsDestination::CheckNotStopped() {
  const auto now = std::chrono::steady_clock::now();
  if (stateAsked_ && now - *stateAsked_ < std::chrono::seconds(kStateSeconds)) return;
  stateAsked_ = now;
  CheckNotStoppedNow();
}

void CupsDestination::CheckNotStoppedNow() {
  const char* uri = cups_->cupsGetOption("printer-uri-supported", dest_->num_options, dest_->options);
  if (uri == nullptr) return;
  ipp_t* request = cups_->ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kWanted[] = {"printer-state", "printer-state-message"};
  cups_->ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
  ipp_t* response = cups_->cupsDoRequest(http_, request, "/");  // frees the request
  if (response == nullptr) FailRequest();
  ipp_attribute_t* state = cups_->ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
  const bool stopped = state != nullptr && cups_->ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
  QString message;
  if (ipp_attribute_t* text = cups_->ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
    message = QString::fromUtf8(cups_->ippGetString(text, 0, nullptr));
  cups_->ippDelete(response);
  if (stopped)
    Fail(PrintFailureCause(PrintProblem::PrinterStopped, message.toStdString()),
         QStringLiteral("the printer is stopped; the sheet would wait in its queue%1")
             .arg(message.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(message)));
}

Drawing& CupsDestination::BeginSheet(const PageInfo& page) {
  if (page.WritesText) RequireTextFont();
  // Each sheet is given the service's time anew: the queue and the job.
  connection_->NewDeadline();
  CheckNotStopped();
  page_ = StringSink();
  document_.emplace(page_, FrameOf(layout_, choice_.Resolution), parts_);
  document_->BeginPage();
  return InkedFor(page, *document_, black_);
}

void CupsDestination::EndSheet() {
  document_->Finish();
  document_.reset();
  Submit(page_.Take());
}

void CupsDestination::AbortSheet() noexcept {
  document_.reset();
  page_ = StringSink();
}

// One request a sheet: the job and its document together (Print-Job), with
// the options cupsCreateDestJob would send. A sheet that does not arrive
// whole makes no job.
void CupsDestination::Submit(const std::string& pdf) {
  ipp_t* request = cups_->ippNewRequest(IPP_OP_PRINT_JOB);
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, jobAddress_.c_str());
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups_->cupsUser());
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Morvela");
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, "sheet");
  cups_->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
  cups_option_t* options = nullptr;
  int count = cups_->cupsAddOption("media", media_.media, 0, &options);
  const QByteArray copies = QByteArray::number(choice_.Copies);
  count = cups_->cupsAddOption("copies", copies.constData(), count, &options);
  cups_->cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
  cups_->cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
  cups_->cupsFreeOptions(count, options);

  http_status_t sent = cups_->cupsSendRequest(http_, request, jobResource_.c_str(), cups_->ippLength(request) + pdf.size());
  if (sent == HTTP_STATUS_CONTINUE) sent = cups_->cupsWriteRequestData(http_, pdf.data(), pdf.size());
  ipp_t* response = sent == HTTP_STATUS_CONTINUE ? cups_->cupsGetResponse(http_, jobResource_.c_str()) : nullptr;
  cups_->ippDelete(request);
  if (response == nullptr) {
    if (sent == HTTP_STATUS_CONTINUE || connection_->GivenUp()) FailRefused("the sheet could not be sent.");
    FailRefused("the printer refused the sheet.");
  }
  const ipp_status_t status = cups_->ippGetStatusCode(response);
  ipp_attribute_t* id = cups_->ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
  const int job = id != nullptr ? cups_->ippGetInteger(id, 0) : 0;
  cups_->ippDelete(response);
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE || job == 0) FailRefused("the printer refused the job.");
  jobs_.push_back(job);
}

std::int64_t CupsDestination::WithdrawWaiting() {
  if (jobs_.empty()) return 0;
  connection_->NewDeadline();
  cups_job_t* active = nullptr;
  const int count = cups_->cupsGetJobs2(http_, &active, dest_->name, 1, CUPS_WHICHJOBS_ACTIVE);
  if (count < 0) FailRequest();
  const std::set<int> ours(jobs_.begin(), jobs_.end());
  std::int64_t withdrawn = 0;
  for (int i = 0; i < count; ++i) {
    const bool waiting = active[i].state == IPP_JSTATE_PENDING || active[i].state == IPP_JSTATE_HELD;
    if (waiting && ours.contains(active[i].id) &&
        cups_->cupsCancelDestJob(http_, dest_, active[i].id) == IPP_STATUS_OK)
      ++withdrawn;
  }
  cups_->cupsFreeJobs(count, active);
  jobs_.clear();
  return withdrawn;
}

} // namespace morvela
