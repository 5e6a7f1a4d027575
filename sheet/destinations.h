#pragma once

#include <QPageLayout>

#include <memory>
#include <string>
#include <variant>

#include "sheet/destination.h"
#include "sheet/printer_choice.h"

namespace morvela {

// One PDF file with a page a sheet. The name is kept as the bytes given.
struct PdfTarget {
  std::string File;
  QPageLayout Paper;
  int Resolution = 600;
};

// The drawing calls as JSON lines; "-" is standard output.
struct TraceTarget {
  std::string File;
  PageSize Page;
};

using Target = std::variant<PrinterChoice, PdfTarget, TraceTarget>;

// Opens the target; throws PrintFailure when it cannot be opened.
std::unique_ptr<Destination> OpenDestination(const Target& target);

} // namespace morvela
