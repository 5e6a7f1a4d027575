// Any text read as a sheet code, a sheet's or a review sheet's: a code read
// is one the core can reprint, and written again it reads back as the same
// code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "problems/review_code.h"
#include "problems/sheet_code.h"
#include "sheet/print_run.h"

namespace {

// A review sheet's code read is one whose review fills, and reads back the same.
void ReviewCodeReadsBack(std::string_view text) {
  const auto decoded = morvela::DecodeAnyCode(text);
  const auto* code = std::get_if<morvela::ReviewCode>(&decoded);
  if (!code) return;
  const auto again = morvela::DecodeAnyCode(morvela::EncodeReviewCode(*code));
  const auto* same = std::get_if<morvela::ReviewCode>(&again);
  if (!same || !(*same == *code)) std::abort();
  const morvela::ReviewSheet sheet = morvela::FillReview(code->Of, code->Seed);
  if (sheet.Parts.size() != code->Of.Parts.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReviewCodeReadsBack(text);
  const auto decoded = morvela::DecodeSheetCode(text);
  const auto* code = std::get_if<morvela::SheetCode>(&decoded);
  if (!code) return 0;
  const auto again = morvela::DecodeSheetCode(morvela::EncodeSheetCode(*code));
  const auto* same = std::get_if<morvela::SheetCode>(&again);
  if (!same || !(*same == *code)) std::abort();
  const auto sheets = morvela::FillSheets(morvela::ReprintRequest(*code, morvela::KeyPages::AfterEachSheet));
  if (sheets.size() != 1) std::abort();
  return 0;
}
