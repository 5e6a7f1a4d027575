/*
 * Opens the destination a target describes: the alternative held by the variant selects an Open
 * overload, and MORVELA_WITH_CUPS decides at build time which class serves a printer.
 */
#include "sheet/destinations.h"

#include "sheet/pdf_destination.h"
#include "sheet/trace_destination.h"
#if MORVELA_WITH_CUPS
#include "sheet/cups_destination.h"
#else
#include "sheet/qt_printer_destination.h"
#endif

namespace morvela {
namespace {

std::unique_ptr<Destination> Open(const PrinterChoice& printer) {
#if MORVELA_WITH_CUPS
  return std::make_unique<CupsDestination>(printer);
#else
  return std::make_unique<QtPrinterDestination>(printer);
#endif
}

std::unique_ptr<Destination> Open(const PdfTarget& pdf) {
  return std::make_unique<PdfDestination>(pdf.File, pdf.Paper, pdf.Resolution);
}

std::unique_ptr<Destination> Open(const TraceTarget& trace) {
  if (trace.File == "-") return TraceDestination::ToStandardOutput(trace.Page);
  return TraceDestination::ToFile(trace.File, trace.Page);
}

} // namespace

std::unique_ptr<Destination> OpenDestination(const Target& target) {
  // The lambda is instantiated for each alternative of Target, so every one needs an Open overload
  // that accepts it, or the build fails.
  return std::visit([](const auto& t) { return Open(t); }, target);
}

} // namespace morvela
