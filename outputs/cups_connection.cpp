#include "outputs/cups_connection.h"

#include <chrono>
#include <cstring>
#include <ctime>

namespace morvela {
namespace {

// How often a waiting request looks at the clock and at the stop.
constexpr int kPollMilliseconds = 250;
// How long a request waits once the connection has given up.
constexpr int kGivenUpWaitMilliseconds = 1;

std::string OnPrinter(const std::string& printer) {
  return printer.empty() ? std::string() : "Printer \"" + printer + "\": ";
}

} // namespace

CupsConnection::CupsConnection(const CupsLibrary& cups, std::function<bool()> stopAsked)
    : cups_(cups), stopAsked_(std::move(stopAsked)) {
  NewDeadline();
  const char* server = cups_.cupsServer();
  server_ = server != nullptr ? server : "";
  if (!server_.starts_with('/')) server_ += ':' + std::to_string(cups_.ippPort());
  http_ = cups_.httpConnect2(server, cups_.ippPort(), nullptr, AF_UNSPEC, cups_.cupsEncryption(), 1,
                             kTimeoutSeconds * 1000, nullptr);
  if (http_ == nullptr) {
    PrintFailureCause cause(PrintProblem::ServiceUnreachable);
    cause.Server = server_;
    throw PrintFailure(cause, "the printing service (CUPS) does not answer at " + server_ + "; is it running?");
  }
  cups_.httpSetTimeout(http_, kPollMilliseconds / 1000.0, OnWait, this);
}

void CupsConnection::NewDeadline() {
  deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
}

CupsConnection::~CupsConnection() {
  if (http_ != nullptr) cups_.httpClose(http_);
}

// Called each time a request has waited a poll without an answer; 1 waits
// on, 0 gives the request up. The last activity on the connection is when
// the request was sent, or the last of its answer arrived.
int CupsConnection::OnWait(http_t* http, void* data) {
  auto& self = *static_cast<CupsConnection*>(data);
  if (self.givenUp_ == GiveUp::No) {
    // The activity is kept in whole seconds: the silence is timed here.
    const auto now = std::chrono::steady_clock::now();
    const std::time_t activity = self.cups_.httpGetActivity(http);
    if (activity != self.lastActivity_) {
      self.lastActivity_ = activity;
      self.silentSince_ = now - std::chrono::milliseconds(kPollMilliseconds);
    }
    if (self.stopAsked_ && self.stopAsked_())
      self.givenUp_ = GiveUp::Stopped;
    else if (now - self.silentSince_ >= std::chrono::seconds(kTimeoutSeconds) || now >= self.deadline_)
      self.givenUp_ = GiveUp::Silent;
  }
  if (self.givenUp_ == GiveUp::No) return 1;
  // libcups sends the request again on a new connection: those waits end at once.
  self.cups_.httpSetTimeout(http, kGivenUpWaitMilliseconds / 1000.0, OnWait, data);
  return 0;
}

void CupsConnection::FailRequest(const std::string& printer) const {
  PrintFailureCause cause(PrintProblem::ServiceSilent);
  cause.Printer = printer;
  cause.Server = server_;
  switch (givenUp_) {
    case GiveUp::Stopped:
      throw PrintStopped("stopped while waiting for the printing service (CUPS) at " + server_);
    case GiveUp::Silent:
      cause.Seconds = kTimeoutSeconds;
      throw PrintFailure(cause, OnPrinter(printer) + "the printing service (CUPS) at " + server_ + " did not answer within " +
                             std::to_string(kTimeoutSeconds) + " seconds.");
    case GiveUp::No:
      break;
  }
  // libcups files a failed exchange under "internal error", with the
  // system's error, which is none when the service closed the connection
  // or answered something that is no HTTP.
  const char* said = cups_.cupsLastErrorString();
  std::string detail = said != nullptr ? said : "";
  if (cups_.cupsLastError() == IPP_STATUS_ERROR_INTERNAL)
    detail = cups_.httpError(http_) != 0 ? std::strerror(cups_.httpError(http_))
                                         : "the connection ended or the answer was no HTTP";
  cause.Problem = PrintProblem::ServiceBroken;
  cause.Detail = detail;
  throw PrintFailure(cause, OnPrinter(printer) + "the printing service (CUPS) at " + server_ + " gave no usable answer" +
                         (detail.empty() ? "." : " (" + detail + ")."));
}

std::vector<std::string> CupsQueueNames(std::function<bool()> stopAsked) {
  const CupsLibrary& cups = Cups();
  const CupsConnection connection(cups, std::move(stopAsked));
  ipp_t* request = cups.ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = cups.cupsDoRequest(connection.Http(), request, "/");  // frees the request
  if (response == nullptr) connection.FailRequest();
  // A service with no queue answers "not found".
  const ipp_status_t status = cups.ippGetStatusCode(response);
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
    cups.ippDelete(response);
    connection.FailRequest();
  }
  std::vector<std::string> names;
  for (ipp_attribute_t* name = cups.ippFindAttribute(response, "printer-name", IPP_TAG_NAME); name != nullptr;
       name = cups.ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
    names.emplace_back(cups.ippGetString(name, 0, nullptr));
  cups.ippDelete(response);
  return names;
}

} // namespace morvela
