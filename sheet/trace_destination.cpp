#include "sheet/trace_destination.h"

#include <array>
#include <utility>

#include "sheet/json_text.h"

namespace morvela {
namespace {

// One JSON object, keys in the order a reader expects them ("op" first),
// numbers and strings written straight into the line.
class Line {
public:
  explicit Line(const char* op) {
    text_ = "{\"op\":\"";
    text_ += op;
    text_ += '"';
  }
  Line& Number(const char* key, std::int64_t value) {
    Key(key);
    text_ += std::to_string(value);
    return *this;
  }
  Line& Numbers(const char* key, std::initializer_list<std::int32_t> values) {
    Key(key);
    Array(values);
    return *this;
  }
  Line& Pairs(const char* key, const std::vector<Problem>& pairs) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i > 0) text_ += ',';
      // A number in figures is a JSON number: 45, or 2.38.
      text_ += '[' + ToText(pairs[i].First) + ',' + ToText(pairs[i].Second) + ']';
    }
    text_ += ']';
    return *this;
  }
  // A review sheet's parts: [kind, level, count] each, by their names.
  Line& Parts(const char* key, const std::vector<ReviewPart>& parts) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) text_ += ',';
      text_ += "[\"" + std::string(RowOf(parts[i].Type).Name) + "\",\"" + std::string(RowOf(parts[i].Level).Name) +
               "\"," + std::to_string(parts[i].Count) + ']';
    }
    text_ += ']';
    return *this;
  }
  Line& String(const char* key, const std::string& value) {
    Key(key);
    AppendJsonString(text_, value);
    return *this;
  }
  Line& Flag(const char* key) {
    Key(key);
    text_ += "true";
    return *this;
  }
  std::string Done() { return text_ + "}\n"; }

private:
  void Key(const char* key) {
    text_ += ",\"";
    text_ += key;
    text_ += "\":";
  }
  void Array(std::initializer_list<std::int32_t> values) {
    text_ += '[';
    bool first = true;
    for (const std::int32_t v : values) {
      if (!first) text_ += ',';
      first = false;
      text_ += std::to_string(v);
    }
    text_ += ']';
  }
  std::string text_;
};

std::string TraceName(GlyphId id) {
  static constexpr std::array<const char*, kGlyphCount> kNames = {
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
      "red0", "red1", "red2", "red3", "red4", "red5", "red6", "red7", "red8", "red9",
      "times", "name", "open", "close", "plus", "minus", "bracket", "point", "redpoint", "none"};
  return kNames.at(static_cast<std::size_t>(id));
}

} // namespace

// Lines collect for a sheet and go out together when it ends. After a
// failed write nothing more is written: what went out is the sheets before.
void TraceDestination::Flush() {
  if (failed_) Fail();
  const std::string lines = std::exchange(pending_, std::string());
  failed_ = !out_->Write(lines) || !out_->Flush();
  if (failed_) Fail();
}

void TraceDestination::Fail() const { throw PrintFailure("cannot write " + outName_ + ": " + out_->Error()); }

void TraceDestination::Write(const std::string& line) { pending_ += line; }

void TraceDestination::Finish() {
  // Written straight through (standard output, a pipe, a device), the
  // sheets ended before a failed write were delivered whole and stay so;
  // a file that is not committed holds none of them.
  if (failed_ && out_->WritesThrough()) return;
  Flush();
  out_->Commit();
}

Drawing& TraceDestination::BeginSheet(const PageInfo& page) {
  sheet_ = page.Sheet;
  Line begin("begin");
  begin.Number("sheet", sheet_).Numbers("page", {page_.Width, page_.Height}).Pairs("problems", page.Problems);
  if (!page.Parts.empty()) begin.Parts("parts", page.Parts);
  if (page.Key) begin.Flag("key");
  if (page.Key && page.KeyMarks == KeyInk::Black) begin.Flag("mono");
  Write(begin.Done());
  return *this;
}

void TraceDestination::EndSheet() {
  Write(Line("end").Number("sheet", sheet_).Done());
  // A sheet counts as done only once its lines have really been written.
  Flush();
}

void TraceDestination::StretchDraw(const Rect& rect, GlyphId glyph) {
  if (glyph == GlyphId::None) return;
  Write(Line("image")
            .String("glyph", TraceName(glyph))
            .Numbers("rect", {rect.X, rect.Y, rect.Width, rect.Height})
            .Done());
}

void TraceDestination::SetPenWidth(std::int32_t width) { Write(Line("pen").Number("width", width).Done()); }

void TraceDestination::SetInk(Ink ink) {
  static constexpr std::array<const char*, 3> kInks = {"black", "red", "light"};
  Write(Line("ink").String("color", kInks.at(static_cast<std::size_t>(ink))).Done());
}

void TraceDestination::LineTo(Point point) {
  Write(Line("line").Numbers("from", {position_.X, position_.Y}).Numbers("to", {point.X, point.Y}).Done());
  position_ = point;
}

void TraceDestination::SetFontHeight(std::int32_t height) { Write(Line("font").Number("height", height).Done()); }

void TraceDestination::TextOut(Point point, const std::string& text) {
  Write(Line("text").Numbers("at", {point.X, point.Y}).String("text", text).Done());
}

void TraceDestination::FillRect(const Rect& rect) {
  Write(Line("fill").Numbers("rect", {rect.X, rect.Y, rect.Width, rect.Height}).Done());
}

} // namespace morvela

namespace morvela {

std::string TraceGlyphName(GlyphId id) { return TraceName(id); }

} // namespace morvela
