#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "problems/problem_table.h"
#include "problems/review.h"
#include "sheet/drawing.h"

namespace morvela {

// Why a run could not print, for each front end to say in its own words.
enum class PrintProblem {
  Output,              // the file, the page or its drawing: Detail says what
  PrintingLibrary,     // the printing library cannot be used: Detail says why
  ServiceUnreachable,  // nothing takes connections at Server
  ServiceSilent,       // the service at Server took a request and said nothing for Seconds
  ServiceBroken,       // the service at Server closed the connection or gave no usable answer
  NoDefaultPrinter,    // the service has no default printer
  NoSuchPrinter,       // the service has no printer Printer (named by Variable, when set)
  PrinterStopped,      // Detail: the printer's own state message, if it has one
  PrinterRefused,      // the printer refused the job or its sheet: Detail gives the service's words
  PageTooSmall,        // the page cannot hold the sheet whole: Detail names what would not fit
};

struct PrintFailureCause {
  PrintFailureCause() = default;
  explicit PrintFailureCause(PrintProblem problem, std::string detail = {})
      : Problem(problem), Detail(std::move(detail)) {}

  PrintProblem Problem = PrintProblem::Output;
  std::string Printer;   // the printer concerned, when there is one
  std::string Server;    // the printing service: host:port, or its socket
  std::string Variable;  // LPDEST or PRINTER, when it named the missing printer
  std::string Detail;    // the service's or the system's own words
  int Seconds = 0;       // how long a silent service was given
};

// A failure of the printing service or of the output: its cause, and the
// command line's text for it.
class PrintFailure : public std::runtime_error {
public:
  // A failure of the output, said in its text alone.
  explicit PrintFailure(const std::string& text) : std::runtime_error(text), cause_(PrintProblem::Output, text) {}
  PrintFailure(PrintFailureCause cause, const std::string& text)
      : std::runtime_error(text), cause_(std::move(cause)) {}
  const PrintFailureCause& Cause() const { return cause_; }

private:
  PrintFailureCause cause_;
};

// A request given up because the run was asked to stop while the printing
// service kept it waiting: the run was stopped, not failed.
class PrintStopped : public PrintFailure {
public:
  using PrintFailure::PrintFailure;
};

struct PageSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const PageSize&, const PageSize&) = default;
};

// What a destination is told about the page it begins: what it may need to
// know of the page before it is drawn (the trace writes it out).
struct PageInfo {
  std::int64_t Sheet = 0;              // the sheet's number in its run, from 1
  std::vector<Problem> Problems;     // the problems the page shows, in slot order
  bool WritesText = false;             // the page writes text, not only pictures and lines
  bool Key = false;                    // the page is the sheet's worked answer key
  KeyInk KeyMarks = KeyInk::Red;       // on a key page, what its red is printed in
  std::vector<ReviewPart> Parts = {};  // a review sheet's parts, in order; none on a sheet of one kind
};

// Where the sheets of a run go: a printer (a job of one page a sheet), a
// file, a trace. Any operation but AbortSheet may throw PrintFailure.
class Destination {
public:
  virtual ~Destination() = default;

  // The page area available for drawing, read before each sheet begins.
  virtual PageSize PageArea() = 0;
  // Opens the sheet's page; what is drawn on it goes through the drawing returned.
  virtual Drawing& BeginSheet(const PageInfo& page) = 0;
  // Ends the page and hands the sheet over.
  virtual void EndSheet() = 0;
  // Closes a sheet whose drawing failed, leaving nothing open.
  virtual void AbortSheet() noexcept = 0;
  // After the run's last sheet, also after a failure: whatever the sheets
  // handed over still needs to reach its place.
  virtual void Finish() {}
  // After the run was stopped: withdraws the sheets handed over that have
  // not begun to print, and says how many it withdrew.
  virtual std::int64_t WithdrawWaiting() { return 0; }
};

} // namespace morvela
