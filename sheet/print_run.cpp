#include "sheet/print_run.h"

namespace morvela {

std::vector<Sheet> FillSheets(const RunRequest& request) {
  std::vector<Sheet> sheets;
  for (std::int64_t k = 1; k <= request.Sheets; ++k) sheets.push_back(FillSheet(request.Type, request.Seeds.SeedOf(k)));
  return sheets;
}

RunReport PrintSheets(const RunRequest& request, Destination& destination, const GlyphSet& glyphs,
                      const RunCallbacks& callbacks) {
  RunReport report;
  try {
    for (std::int64_t k = 1; k <= request.Sheets; ++k) {
      if (callbacks.Interrupted && callbacks.Interrupted()) break;
      if (callbacks.Cancelled && callbacks.Cancelled()) {
        report.Cancelled = true;
        break;
      }
      if (callbacks.BeforeSheet) callbacks.BeforeSheet(k, request.Sheets);
      const Sheet sheet = FillSheet(request.Type, request.Seeds.SeedOf(k));
      PrintSheet(destination, sheet, request.Options, glyphs, k);
      ++report.Printed;
    }
  } catch (const PrintFailure& failure) {
    report.Failure = failure.what();
  }
  if (callbacks.Interrupted && callbacks.Interrupted()) {
    report.Interrupted = true;
    return report;
  }
  try {
    destination.Finish();
  } catch (const PrintFailure& failure) {
    // Nothing reached the file: the sheets drawn before count for nothing.
    if (!report.Failure) report.Failure = failure.what();
    report.Printed = 0;
  }
  return report;
}

} // namespace morvela
