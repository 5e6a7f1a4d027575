#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "problems/sheet_types.h"
#include "problems/writing_steps.h"
#include "sheet/destination.h"
#include "sheet/drawing.h"
#include "sheet/sheet_renderer.h"

namespace morvela {

// What a key draws, kept to be drawn again: a picture in its rectangle, or a
// line with its pen and ink.
struct KeyPicture {
  Rect Where;
  GlyphId Glyph = GlyphId::None;
  friend bool operator==(const KeyPicture&, const KeyPicture&) = default;
};
struct KeyLine {
  Point From;
  Point To;
  std::int32_t Width = 1;
  Ink Colour = Ink::Black;
  friend bool operator==(const KeyLine&, const KeyLine&) = default;
};
using KeyMark = std::variant<KeyPicture, KeyLine>;

// One step of a problem's working (WritingSteps) and what the key page draws
// for it.
struct KeyStep {
  WritingStep Writes;
  std::vector<KeyMark> Marks;
};

// A problem of a key page, to be shown step by step: the problem as the key
// page draws it, then its working step by step, each step in exactly the
// pictures and lines the key page draws for its digits, on the page's own
// coordinates. The grid's light lines and the answer strip's text are left
// out: one problem shown large needs neither.
struct KeyProblem {
  std::int32_t Slot = 1;          // from 1
  std::string Answer;             // as the answer strip writes it
  Rect Box;                       // what the problem and its working cover on the page
  std::vector<KeyMark> Problem;   // the numbers, the sign and the rule
  std::vector<KeyStep> Steps;     // in the order a pupil writes them; steps the page cannot draw are left out
};

// Every problem of the sheet's key page on a page of that size, slot 1 first.
std::vector<KeyProblem> KeyStepsOf(const Sheet& sheet, const SheetOptions& options, PageSize page);

} // namespace morvela
