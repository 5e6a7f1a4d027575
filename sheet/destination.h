#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "problems/problem_table.h"
#include "sheet/drawing.h"

namespace morvela {

// A failure of the printing service or of the output, carrying its own text.
class PrintFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct PageSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const PageSize&, const PageSize&) = default;
};

// What a destination is told about the page it begins.
struct PageInfo {
  std::int64_t Sheet = 0;              // the sheet's number in its run, from 1
  std::vector<Candidate> Problems;     // the problems the page shows, in slot order
  bool WritesText = false;             // the page writes text, not only pictures and lines
  bool Key = false;                    // the page is the sheet's worked answer key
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
};

} // namespace morvela
