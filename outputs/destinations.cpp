#include "outputs/destinations.h"

#include "outputs/output_file.h"
#include "outputs/pdf_destination.h"
#include "sheet/trace_destination.h"
#if MORVELA_WITH_CUPS
#include "outputs/cups_connection.h"
#include "outputs/cups_destination.h"
#else
#include <QPrinterInfo>

#include "outputs/qt_printer_destination.h"
#endif

namespace morvela {
namespace {

std::unique_ptr<Destination> Open(const PrinterTarget& printer, const GlyphSet& glyphs,
                                  [[maybe_unused]] std::function<bool()> stopAsked) {
#if MORVELA_WITH_CUPS
  return std::make_unique<CupsDestination>(printer, glyphs, std::move(stopAsked));
#else
  return std::make_unique<QtPrinterDestination>(printer, glyphs);
#endif
}

std::unique_ptr<Destination> Open(const PdfTarget& pdf, const GlyphSet& glyphs, const std::function<bool()>&) {
  return std::make_unique<PdfDestination>(pdf.File, pdf.Paper, pdf.Resolution, glyphs);
}

// A trace names the glyphs and needs none of their pictures.
std::unique_ptr<Destination> Open(const TraceTarget& trace, const GlyphSet&, const std::function<bool()>&) {
  // A file appears whole, with every line, only when the run is finished;
  // standard output has every sheet as soon as it is drawn.
  if (trace.File == "-") return std::make_unique<TraceDestination>(OutputFile::Open(trace.File), trace.Page);
  return std::make_unique<TraceDestination>(OutputFile::Open(trace.File), trace.Page, trace.File);
}

} // namespace

std::unique_ptr<Destination> OpenDestination(const Target& target, const GlyphSet& glyphs,
                                             std::function<bool()> stopAsked) {
  return std::visit([&](const auto& t) { return Open(t, glyphs, std::move(stopAsked)); }, target);
}

QStringList PrinterNames() {
#if MORVELA_WITH_CUPS
  QStringList names;
  for (const std::string& name : CupsQueueNames()) names.push_back(QString::fromStdString(name));
  return names;
#else
  return QPrinterInfo::availablePrinterNames();
#endif
}

} // namespace morvela
