#include "sheet/trace_destination.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "sheet/json_text.h"
#include "sheet/print_run.h"

namespace morvela {
namespace {

// Every call of one page, and the lines docs/trace.md gives for them.
TEST(TraceTest, EachCallIsOneLineAsDocumented) {
  auto sink = std::make_unique<StringSink>();
  StringSink& out = *sink;
  TraceDestination trace(std::move(sink), {4960, 7016});
  Drawing& drawing = trace.BeginSheet({1, {{7, 45}, {105, 30}}, true, true});
  drawing.StretchDraw({1240, 350, 582, 194}, GlyphId::Name);
  drawing.StretchDraw({2528, 2666, 120, 168}, GlyphId::Digit7);
  drawing.StretchDraw({10, 20, 30, 40}, GlyphId::RedDigit3);
  drawing.StretchDraw({1, 2, 3, 4}, GlyphId::None);  // draws nothing
  drawing.SetPenWidth(2);
  // MoveTo leaves no line of its own. Its point becomes the "from" of the next line, and each
  // LineTo moves the position on, so the second line starts at 2726,3030, where the first ended.
  drawing.MoveTo({2132, 3030});
  drawing.LineTo({2726, 3030});
  drawing.LineTo({2726, 3100});
  drawing.SetFontHeight(87);
  drawing.TextOut({248, 6579}, "408");
  trace.EndSheet();
  trace.Finish();
  // Thirteen calls give ten lines: the None glyph, MoveTo and Finish add nothing. Comparing the
  // whole text also fixes the order of the keys and the newline after each record.
  EXPECT_EQ(out.Bytes(),
            "{\"op\":\"begin\",\"sheet\":1,\"page\":[4960,7016],\"problems\":[[7,45],[105,30]],\"key\":true}\n"
            "{\"op\":\"image\",\"glyph\":\"name\",\"rect\":[1240,350,582,194]}\n"
            "{\"op\":\"image\",\"glyph\":\"7\",\"rect\":[2528,2666,120,168]}\n"
            "{\"op\":\"image\",\"glyph\":\"red3\",\"rect\":[10,20,30,40]}\n"
            "{\"op\":\"pen\",\"width\":2}\n"
            "{\"op\":\"line\",\"from\":[2132,3030],\"to\":[2726,3030]}\n"
            "{\"op\":\"line\",\"from\":[2726,3030],\"to\":[2726,3100]}\n"
            "{\"op\":\"font\",\"height\":87}\n"
            "{\"op\":\"text\",\"at\":[248,6579],\"text\":\"408\"}\n"
            "{\"op\":\"end\",\"sheet\":1}\n");
}

TEST(TraceTest, TextIsEscapedAsJson) {
  auto sink = std::make_unique<StringSink>();
  StringSink& out = *sink;
  TraceDestination trace(std::move(sink), {100, 100});
  // The space after \x1f ends the hex escape; an "e" straight after it would be read as a further
  // hex digit.
  trace.BeginSheet({1, {}}).TextOut({3, 4}, "q\"b\\s\n\t\r\b\f\x01\x1f end \xe3\x81\xaa");  // ends in the hiragana な
  trace.EndSheet();
  // Drops the begin line, so that only the text record is compared.
  const std::string text = out.Bytes().substr(out.Bytes().find('\n') + 1);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "{\"op\":\"text\",\"at\":[3,4],\"text\":\"q\\\"b\\\\s\\n\\t\\r\\b\\f\\u0001\\u001f end \xe3\x81\xaa\"}\n");
}

// The browser page reads the papers' sizes as JavaScript would have
// written them: whole numbers without a point, tenths in their figures.
TEST(JsonTextTest, NumbersAreWrittenAsJavaScriptWritesThem) {
  const struct {
    double Value;
    const char* Json;
  } cases[] = {{600, "600"}, {4958, "4958"}, {0, "0"}, {-3, "-3"}, {215.9, "215.9"}, {279.4, "279.4"},
               {355.6, "355.6"}, {0.5, "0.5"}, {10000, "10000"}, {1.0 / 3, "0.3333333333333333"}};
  for (const auto& c : cases) {
    std::string text;
    AppendJsonNumber(text, c.Value);
    EXPECT_EQ(text, c.Json) << c.Value;
  }
}

// A sink that takes a number of writes, then loses everything.
class FailingSink final : public ByteSink {
public:
  FailingSink(int writes, bool writesThrough) : writes_(writes), writesThrough_(writesThrough) {}
  bool Write(std::string_view bytes) override {
    // The count is tested before it drops: with 2, the first two calls see 2 and 1 and succeed,
    // the third sees 0 and fails, and so do later ones. Refused bytes are not kept, so bytes_
    // holds whole writes only.
    if (writes_-- <= 0) return false;
    bytes_ += bytes;
    return true;
  }
  std::string Error() const override { return "No space left on device"; }
  bool WritesThrough() const override { return writesThrough_; }
  void Commit() override { committed_ = true; }

  std::string bytes_;
  bool committed_ = false;

private:
  int writes_;
  bool writesThrough_;
};

// Counts end records by searching on from one past each match.
std::int64_t EndsIn(const std::string& bytes) {
  std::int64_t ends = 0;
  for (std::size_t at = bytes.find("{\"op\":\"end\""); at != std::string::npos; at = bytes.find("{\"op\":\"end\"", at + 1))
    ++ends;
  return ends;
}

RunRequest ThreeSheets() {
  RunRequest request;
  request.Sheets = 3;
  request.Seeds = SeedPlan::FromBase(7);
  return request;
}

struct SinkCase {
  const char* name;
  bool writesThrough;
  std::int64_t printed;  // what the run reports as handed over
};

class TraceFailureTest : public ::testing::TestWithParam<SinkCase> {};

// Each sheet is one write, made as it ends: the third fails.
TEST_P(TraceFailureTest, AFailedWriteEndsTheRunAtItsSheet) {
  auto sink = std::make_unique<FailingSink>(2, GetParam().writesThrough);
  FailingSink& out = *sink;
  TraceDestination trace(std::move(sink), {4960, 7016}, "out.jsonl");
  const RunReport report = PrintSheets(ThreeSheets(), trace);
  EXPECT_EQ(report.Failure, "cannot write out.jsonl: No space left on device");
  EXPECT_EQ(report.Printed, GetParam().printed);
  // The sheets before went out whole, and nothing of the one that failed.
  EXPECT_EQ(EndsIn(out.bytes_), 2);
  EXPECT_TRUE(out.bytes_.ends_with("{\"op\":\"end\",\"sheet\":2}\n")) << out.bytes_;
  // A file that would appear only when committed is not committed.
  EXPECT_FALSE(out.committed_);
}

// Both sinks take two sheets and refuse the third. Written straight through, those two count as
// printed; with a sink that needs a commit none do, because the commit is never made.
INSTANTIATE_TEST_SUITE_P(Sinks, TraceFailureTest,
                         ::testing::Values(SinkCase{"straight_through", true, 2}, SinkCase{"committed_file", false, 0}),
                         [](const ::testing::TestParamInfo<SinkCase>& p) { return std::string(p.param.name); });

TEST(TraceTest, AnOutputWithoutANameIsTheTrace) {
  // With no write allowed the first sheet already fails, so nothing is printed even though this
  // sink writes straight through.
  TraceDestination trace(std::make_unique<FailingSink>(0, true), {4960, 7016});
  const RunReport report = PrintSheets(ThreeSheets(), trace);
  EXPECT_EQ(report.Failure, "cannot write the trace: No space left on device");
  EXPECT_EQ(report.Printed, 0);
}

} // namespace
} // namespace morvela
