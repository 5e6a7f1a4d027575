/*
 * Turns drawing calls into a text trace, one compact JSON object per line, written to the caller's
 * stream as the calls arrive. NextSheet has to come before BeginDoc, whose begin line reports the
 * stored number and problems; EndDoc repeats the number and flushes. MoveTo writes nothing and
 * only sets the position from which the next LineTo starts.
 */
#include "sheet/trace_canvas.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <sstream>

namespace morvela {
namespace {

// Keys in the order a reader expects them ("op" first); QJsonObject would
// sort them, so values are formatted by QJsonDocument and keys by hand.
std::string Value(const QJsonValue& value) {
  // QJsonDocument holds only an array or an object, so a bare value is wrapped in an array and the
  // brackets cut off again: 5 becomes [5], then 5.
  QJsonArray wrapper{value};
  const QByteArray json = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
  return json.mid(1, json.size() - 2).toStdString();
}

QJsonArray Pair(std::int32_t a, std::int32_t b) { return QJsonArray{a, b}; }

class Object {
public:
  // The brace stays open until Done, so that Add can append keys in call order.
  explicit Object(const char* op) { text_ << "{\"op\":\"" << op << '"'; }
  Object& Add(const char* key, const QJsonValue& value) {
    text_ << ",\"" << key << "\":" << Value(value);
    return *this;
  }
  std::string Done() { return text_.str() + "}"; }

private:
  std::ostringstream text_;
};

QString TraceName(GlyphId id) {
  // Indexed by the enum's value, so the order must match GlyphId; at() throws std::out_of_range
  // beyond the last name.
  static constexpr std::array<const char*, 15> kNames = {
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "times", "name", "open", "close", "none"};
  return QString::fromLatin1(kNames.at(static_cast<std::size_t>(id)));
}

} // namespace

void TraceCanvas::NextSheet(std::int32_t sheet, std::vector<Candidate> problems) {
  sheet_ = sheet;
  problems_ = std::move(problems);
}

void TraceCanvas::Line(const std::string& json) {
  out_ << json << '\n';
  if (!out_) throw PrintFailure("cannot write the trace");
}

void TraceCanvas::BeginDoc() {
  QJsonArray problems;
  for (const Candidate& c : problems_) problems.append(Pair(c.Multiplicand, c.Multiplier));
  Line(Object("begin")
           .Add("sheet", sheet_)
           .Add("page", Pair(page_.Width, page_.Height))
           .Add("problems", problems)
           .Done());
}

void TraceCanvas::EndDoc() {
  Line(Object("end").Add("sheet", sheet_).Done());
  // A sheet counts as done only once its lines have really been written.
  if (!out_.flush()) throw PrintFailure("cannot write the trace");
}

// Lines already written stay, so an aborted sheet has a begin line but no end line.
void TraceCanvas::AbortDoc() noexcept {}

void TraceCanvas::StretchDraw(const Rect& rect, const Picture& picture) {
  if (picture.IsEmpty()) return;
  Line(Object("image")
           .Add("glyph", TraceName(picture.Id))
           .Add("rect", QJsonArray{rect.x, rect.y, rect.width, rect.height})
           .Done());
}

void TraceCanvas::SetPenWidth(std::int32_t width) { Line(Object("pen").Add("width", width).Done()); }

void TraceCanvas::LineTo(Point point) {
  Line(Object("line")
           .Add("from", Pair(position_.x, position_.y))
           .Add("to", Pair(point.x, point.y))
           .Done());
  // The next segment continues from here, so a polyline needs only one MoveTo.
  position_ = point;
}

void TraceCanvas::SetFontHeight(std::int32_t height) { Line(Object("font").Add("height", height).Done()); }

void TraceCanvas::TextOut(Point point, const std::string& text) {
  Line(Object("text")
           .Add("at", Pair(point.x, point.y))
           .Add("text", QString::fromStdString(text))
           .Done());
}

} // namespace morvela
