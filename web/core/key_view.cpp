/*
 * Turns a sheet code into the JSON of its answer key. KeyStepsJson decodes the code, fills the
 * sheet again from the request it stands for, and passes each problem of the key to WriteProblem,
 * which writes the problem's own marks and then those of each step through WriteMarks. The helpers
 * append to the one JsonText they are given, so the order of the calls is the order of the text.
 */
#include "web/core/key_view.h"

#include <string_view>
#include <variant>

#include "problems/sheet_code.h"
#include "sheet/answer_strip.h"
#include "sheet/json_text.h"
#include "sheet/key_steps.h"
#include "sheet/print_run.h"
#include "sheet/trace_destination.h"

namespace morvela {
namespace {

// Appends at the writer's present place: called with json.Key("rect"), it makes the array that
// key's value.
void Numbers(JsonText& json, std::initializer_list<std::int32_t> values) {
  json.Open('[');
  for (const std::int32_t v : values) json.Number(v);
  json.Close(']');
}

std::string_view RoleName(RowRole role) {
  switch (role) {
  case RowRole::Carry: return "carry";
  case RowRole::Reduced: return "reduced";
  case RowRole::Lending: return "lending";
  case RowRole::Partial: return "partial";
  case RowRole::Answer: return "answer";
  case RowRole::Quotient: return "quotient";
  case RowRole::StepProduct: return "step-product";
  case RowRole::StepRest: return "step-rest";
  case RowRole::Added: return "added";
  }
  return "other";
}

std::string_view InkName(Ink ink) {
  switch (ink) {
  case Ink::Black: return "black";
  case Ink::Red: return "red";
  case Ink::Light: return "light";
  }
  return "black";
}

// The objects carry no kind field: a picture has "glyph" and "rect", a line "from", "to", "width"
// and "color", so a reader tells them apart by their keys.
void WriteMarks(JsonText& json, const std::vector<KeyMark>& marks) {
  json.Open('[');
  for (const KeyMark& mark : marks) {
    json.Open('{');
    if (const auto* picture = std::get_if<KeyPicture>(&mark)) {
      const Rect& r = picture->Where;
      json.Key("glyph").String(TraceGlyphName(picture->Glyph));
      Numbers(json.Key("rect"), {r.X, r.Y, r.Width, r.Height});
    } else {
      const KeyLine& line = std::get<KeyLine>(mark);
      Numbers(json.Key("from"), {line.From.X, line.From.Y});
      Numbers(json.Key("to"), {line.To.X, line.To.Y});
      json.Key("width").Number(line.Width);
      json.Key("color").String(InkName(line.Colour));
    }
    json.Close('}');
  }
  json.Close(']');
}

void WriteProblem(JsonText& json, const KeyProblem& problem) {
  json.Open('{');
  json.Key("slot").Number(problem.Slot);
  json.Key("number").String(NumberLabel(problem.Slot));
  json.Key("answer").String(problem.Answer);
  Numbers(json.Key("box"), {problem.Box.X, problem.Box.Y, problem.Box.Width, problem.Box.Height});
  WriteMarks(json.Key("problem"), problem.Problem);
  json.Key("steps").Open('[');
  for (const KeyStep& step : problem.Steps) {
    json.Open('{');
    // MovesPoints goes before the role: such a step is written "moved-points" and its Role does
    // not appear in the JSON.
    json.Key("role").String(step.Writes.MovesPoints ? "moved-points" : RoleName(step.Writes.Role));
    json.Key("step").Number(step.Writes.Step);
    json.Key("place").Number(step.Writes.Place);
    WriteMarks(json.Key("marks"), step.Marks);
    json.Close('}');
  }
  json.Close(']');
  json.Close('}');
}

} // namespace

std::string KeyStepsJson(const std::string& text, PageSize page) {
  const auto decoded = DecodeSheetCode(text);
  // A code that cannot be decoded ends here, with "error" as the object's only key.
  if (const auto* error = std::get_if<SheetCodeError>(&decoded)) {
    JsonText json;
    json.Open('{').Key("error").String("'" + text + "' is no sheet code: " + error->Text).Close('}');
    return json.Take();
  }
  const SheetCode& code = std::get<SheetCode>(decoded);
  const RunRequest request = ReprintRequest(code, KeyPages::Only);
  const std::vector<Sheet> sheets = FillSheets(request);
  JsonText json;
  json.Open('{');
  // Encoded afresh from the decoded fields, not copied from the text passed in.
  json.Key("code").String(EncodeSheetCode(code));
  json.Key("type").String(RowOf(code.Type).Name);
  json.Key("problems").Open('[');
  // Only the first sheet is read, and front() needs the list not to be empty.
  for (const KeyProblem& problem : KeyStepsOf(sheets.front(), request.Options, page)) WriteProblem(json, problem);
  json.Close(']');
  json.Close('}');
  return json.Take();
}

} // namespace morvela
