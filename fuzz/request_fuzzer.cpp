// Any text sent as the page's run request: read, it is either refused with a
// reason or a run that the core draws. Only the run's first sheet is drawn,
// from a fixed seed when the request names none, so that each input stays
// quick and a fault found is found again.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <variant>

#include "fuzz/qt_json.h"
#include "sheet/byte_sink.h"
#include "sheet/print_run.h"
#include "sheet/trace_destination.h"
#include "web/core/request_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvela;
  const QtJson request =
      QtJson::Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  auto read = ReadRequest(request);
  if (const auto* bad = std::get_if<BadRequest>(&read)) {
    if (bad->text.empty()) std::abort();
    return 0;
  }
  WebRun& web = std::get<WebRun>(read);
  if (web.Run.Sheets < 1 || web.Run.Sheets > kMostSheets) std::abort();
  web.Run.Sheets = 1;
  if (web.Run.Names.size() > 1) web.Run.Names.resize(1);
  if (request["seed"].IsUndefined()) web.Run.Seeds = SeedPlan::FromBase(0);
  auto sink = std::make_unique<StringSink>();
  TraceDestination trace(std::move(sink), web.Page);
  PrintSheets(web.Run, trace);
  return 0;
}
