#pragma once

#include <QPageLayout>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "sheet/destination.h"
#include "outputs/glyph_set.h"
#include "outputs/printer_target.h"

namespace morvela {

// Sheets to one PDF file, a page a sheet. The name is kept as the bytes given.
struct PdfTarget {
  std::string File;
  QPageLayout Paper;
  int Resolution = 600;
};

// The sheets' drawing calls to a file as JSON lines; "-" is standard output.
struct TraceTarget {
  std::string File;
  PageSize Page;
};

// Where a run's sheets go.
using Target = std::variant<PrinterTarget, PdfTarget, TraceTarget>;

// Opens the target, which draws the glyphs' pictures from the set given (it
// outlives the destination); throws PrintFailure when it cannot be opened.
// stopAsked: asked while the printing service keeps a request waiting; true
// gives the request up, failing the run.
std::unique_ptr<Destination> OpenDestination(const Target& target, const GlyphSet& glyphs,
                                             std::function<bool()> stopAsked = {});

// The names of the printers the printing service has. Throws PrintFailure
// when the service cannot say (it is not there, silent or broken): that is
// no printer gone.
QStringList PrinterNames();

} // namespace morvela
