#include "sheet/worked_key.h"

#include <algorithm>
#include <stdexcept>

#include "sheet/cell_grid.h"

namespace morvela {
namespace {

std::int32_t DigitCount(std::int32_t value) {
  std::int32_t count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// The lines of the key from the top: the partial products and, under several,
// the product at shift 0.
std::vector<WorkingRow> KeyLines(std::int32_t multiplicand, std::int32_t multiplier) {
  std::vector<WorkingRow> lines = WorkingRows(multiplicand, multiplier);
  if (lines.size() > 1) lines.push_back({multiplicand * multiplier, 0});
  return lines;
}

// Where the working may go.
struct Room {
  std::int32_t Left = 0;   // leftmost pixel a digit or rule may use
  std::int32_t Right = 0;  // first pixel of the next problem's column
  std::int32_t RuleY = 0;  // the problem's rule, which the working keeps clear of
  std::int32_t Bottom = 0; // first pixel row of the next problem row
};

Room RoomFor(const SheetLayout& layout, const ProblemPlacement& place, std::int32_t r, std::int32_t c) {
  const Span column = layout.ProblemColumn(c);
  // For the last row this is (Rows + 1) x RowHeight, the end of the grid band.
  std::int32_t bottom = (r + 1) * layout.RowHeight;
  if (layout.In.Grid && r < layout.Rows()) bottom -= CarryRoom(layout.CellHeight);
  return {column.Left, column.Right, place.RuleFrom().Y, bottom};
}

// One size of the working's digits.
struct Scale {
  std::int32_t Height = 0;  // glyph height
  std::int32_t Width = 0;   // glyph width, 5:7 of the height
  std::int32_t Pitch = 0;   // cell pitch, shrunk with the glyph
  std::int32_t OnesX = 0;   // left edge of a ones digit, centred under the problem's
};

Scale ScaleOf(const ProblemPlacement& place, std::int32_t height) {
  Scale s;
  s.Height = height;
  s.Width = (height * 5) / 7;
  s.Pitch = (place.CellPitch * height) / place.CellHeight;
  s.OnesX = place.ProblemLeft + place.OnesCell * place.CellPitch + (place.GlyphWidth - s.Width) / 2;
  return s;
}

// Free rows between a rule's pen and the digits on either side of it: a
// fifth of a digit, two pixels or more where a 600 dpi page of forty
// problems is shown at 100 dpi, so that a digit's picture, opaque, never
// reaches the rule.
std::int32_t RuleGap(const Scale& s) { return std::max(s.Height / 5, kKeyRulePen); }

// The first pixel row below a rule's pen, drawn flat-capped kKeyRulePen wide.
std::int32_t BelowRule(std::int32_t ruleY) { return ruleY + (kKeyRulePen + 1) / 2; }

std::int32_t WorkingHeight(const Scale& s, std::size_t lineCount) {
  const auto lines = static_cast<std::int32_t>(lineCount);
  if (lines == 1) return s.Height;
  return (lines - 1) * s.Height + RuleGap(s) + kKeyRulePen + RuleGap(s) + s.Height;
}

bool Fits(const Scale& s, const Room& room, std::int32_t cellsAcross, std::size_t lineCount) {
  // On tiny pages truncation can make the wide pitch narrower than a glyph.
  if (s.Width <= 0 || s.Pitch < s.Width) return false;
  const std::int32_t leftmost = s.OnesX - (cellsAcross - 1) * s.Pitch;
  // The ones digit's cell, then half a cell free before the next column.
  const std::int32_t right = s.OnesX + s.Pitch + s.Pitch / 2;
  const std::int32_t top = BelowRule(room.RuleY) + RuleGap(s);
  return leftmost >= room.Left && right <= room.Right &&
         top + WorkingHeight(s, lineCount) + s.Height / 2 <= room.Bottom;
}

void PlaceNumber(WorkedKey& key, const Scale& s, const WorkingRow& line, std::int32_t top) {
  std::int32_t value = line.Value;
  std::int32_t cell = line.Shift;
  do {
    key.Digits.push_back({{s.OnesX - cell * s.Pitch, top, s.Width, s.Height}, value % 10});
    value /= 10;
    ++cell;
  } while (value > 0);
}

} // namespace

std::vector<WorkingRow> WorkingRows(std::int32_t multiplicand, std::int32_t multiplier) {
  if (multiplicand < 0 || multiplier < 0) throw std::invalid_argument("working needs non-negative numbers");
  // The multiplier's trailing zeros go into the first row.
  std::int32_t shift = 0, rest = multiplier, zeros = 1;
  for (; rest > 0 && rest % 10 == 0; rest /= 10, ++shift) zeros *= 10;
  std::vector<WorkingRow> rows;
  for (; rest > 0; ++shift, rest /= 10) {
    const std::int32_t digit = rest % 10;
    if (digit == 0) continue;
    if (rows.empty())
      rows.push_back({multiplicand * digit * zeros, 0});
    else
      rows.push_back({multiplicand * digit, shift});
  }
  return rows;
}

WorkedKey LayOutWorking(const SheetLayout& layout, std::int32_t r, std::int32_t c, std::int32_t multiplicand,
                        std::int32_t multiplier) {
  const std::vector<WorkingRow> lines = KeyLines(multiplicand, multiplier);
  const ProblemPlacement place = layout.Place(r, c, multiplicand, multiplier);
  if (lines.empty() || place.CellHeight <= 0) return {};

  std::int32_t cellsAcross = 0;
  for (const WorkingRow& line : lines) cellsAcross = std::max(cellsAcross, line.Shift + DigitCount(line.Value));

  const Room room = RoomFor(layout, place, r, c);
  // The largest size that fits; a few hundred steps at most.
  for (std::int32_t height = place.CellHeight; height > 0; --height) {
    const Scale s = ScaleOf(place, height);
    if (!Fits(s, room, cellsAcross, lines.size())) continue;

    WorkedKey key;
    std::int32_t top = BelowRule(room.RuleY) + RuleGap(s);
    const std::int32_t leftCell = s.OnesX - (cellsAcross - 1) * s.Pitch - (s.Pitch - s.Width) / 2;
    key.Bands.push_back({leftCell, top, s.Pitch, s.Height, cellsAcross, 0});
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool product = lines.size() > 1 && i + 1 == lines.size();
      if (product) {
        const std::int32_t ruleY = top + RuleGap(s) + kKeyRulePen / 2;
        const std::int32_t leftmost = s.OnesX - (cellsAcross - 1) * s.Pitch;
        // As wide as the working's cells, and at least as the problem's rule.
        key.Rules.push_back({{std::min(leftmost, place.RuleFrom().X), ruleY}, {s.OnesX + s.Pitch, ruleY}});
        top = BelowRule(ruleY) + RuleGap(s);
        key.Bands.push_back({leftCell, top, s.Pitch, s.Height, cellsAcross, 0});
      }
      PlaceNumber(key, s, lines[i], top);
      ++key.Bands.back().Rows;
      top += s.Height;
    }
    return key;
  }
  return {};
}

} // namespace morvela
