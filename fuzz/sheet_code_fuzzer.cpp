// Any text read as a sheet code: a code read is one the core can reprint, and
// written again it reads back as the same code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "problems/sheet_code.h"
#include "sheet/print_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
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
