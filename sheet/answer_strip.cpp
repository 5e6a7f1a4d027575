#include "sheet/answer_strip.h"

#include <algorithm>
#include <cmath>

#include "problems/utf8_text.h"

namespace morvela {
namespace {

// Room between two columns of the strip: an ideographic space.
constexpr double kColumnGapEms = 1.0;

// The largest a strip text is written, a 60th of the page (5 mm on A4):
// large enough to read across a room, small enough to leave the page to the
// problems.
std::int32_t LargestStripFontHeight(std::int32_t pageHeight) { return pageHeight / 60; }

std::int32_t LineStep(std::int32_t font) { return font + std::max(font / 4, 1); }

// The strip's band: below the last problem row, above the sheet's code.
struct Band {
  std::int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
};

Band BandOf(const SheetLayout& layout) {
  const std::int32_t gap = std::max(layout.MarginY / 10, 1);
  const std::int32_t codeTop = CodeText(layout, 0).At.Y;
  // Left of the foot's QR code, when there is one.
  const std::int32_t right = layout.QrModule > 0 ? layout.QrSquare().X - layout.QrQuietZone()
                                                 : layout.In.PageWidth - layout.MarginX;
  return {layout.MarginX, right, layout.ProblemsBottom() + gap, codeTop - gap};
}

struct Table {
  std::int32_t Font = 0;
  std::int32_t PerLine = 1;
  std::int32_t Pitch = 0;  // from one column's left edge to the next's
};

std::int32_t LinesOf(std::size_t count, std::int32_t perLine) {
  return static_cast<std::int32_t>((count + static_cast<std::size_t>(perLine) - 1) / static_cast<std::size_t>(perLine));
}

// The table at that font height: as many columns as fit across the band.
Table TableAt(std::int32_t font, double widestEms, const Band& band, std::size_t count) {
  const auto cell = static_cast<std::int32_t>(std::ceil((widestEms + kColumnGapEms) * font));
  const std::int32_t width = band.Right - band.Left;
  // The last column needs no gap after it.
  const auto textWidth = static_cast<std::int32_t>(std::ceil(widestEms * font));
  std::int32_t perLine = std::max((width - textWidth) / std::max(cell, 1) + 1, 1);
  perLine = std::min(perLine, static_cast<std::int32_t>(std::max<std::size_t>(count, 1)));
  // One line keeps its texts close; several share the width out evenly.
  const std::int32_t pitch = LinesOf(count, perLine) > 1 && perLine > 1
                                 ? std::max((width - textWidth) / (perLine - 1), cell)
                                 : cell;
  return {font, perLine, pitch};
}

bool Fits(const Table& table, const Band& band, std::size_t count) {
  const std::int32_t lines = LinesOf(count, table.PerLine);
  return band.Top + (lines - 1) * LineStep(table.Font) + table.Font <= band.Bottom;
}

} // namespace

double EmsOf(const std::string& text) {
  double ems = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80)
      ems += 0.7;
    else if ((byte & 0xC0) != 0x80)
      ems += 1.0;  // the lead byte of a character outside ASCII
  }
  return ems;
}

std::string NumberLabel(std::int32_t slot) {
  if (slot >= 1 && slot <= 20) return Utf8Of(0x2460 + static_cast<char32_t>(slot - 1));
  if (slot >= 21 && slot <= 35) return Utf8Of(0x3251 + static_cast<char32_t>(slot - 21));
  if (slot >= 36 && slot <= 50) return Utf8Of(0x32B1 + static_cast<char32_t>(slot - 36));
  std::string label = "(";
  label += std::to_string(slot);
  label += ')';
  return label;
}

std::int32_t LeastStripFontHeight(std::int32_t pageHeight) {
  // 2.5/257 = 10/1028, rounded up.
  return (pageHeight * 10 + 1027) / 1028;
}

std::vector<StripText> LayOutAnswerStrip(const SheetLayout& layout, const std::vector<std::string>& answers) {
  std::vector<std::string> texts;
  double widest = 0;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    texts.push_back(NumberLabel(static_cast<std::int32_t>(i + 1)) + " " + answers[i]);
    widest = std::max(widest, EmsOf(texts.back()));
  }
  const Band band = BandOf(layout);
  const std::int32_t least = LeastStripFontHeight(layout.In.PageHeight);
  Table table = TableAt(least, widest, band, texts.size());
  for (std::int32_t font = std::max(LargestStripFontHeight(layout.In.PageHeight), least); font > least; --font) {
    const Table larger = TableAt(font, widest, band, texts.size());
    if (Fits(larger, band, texts.size())) {
      table = larger;
      break;
    }
  }
  std::vector<StripText> strip;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto line = static_cast<std::int32_t>(i) / table.PerLine;
    const auto column = static_cast<std::int32_t>(i) % table.PerLine;
    strip.push_back({{{band.Left + column * table.Pitch, band.Top + line * LineStep(table.Font)}, table.Font},
                     texts[i]});
  }
  return strip;
}

void DrawAnswerStrip(Drawing& drawing, const SheetLayout& layout, const std::vector<std::string>& answers) {
  const std::vector<StripText> strip = LayOutAnswerStrip(layout, answers);
  if (strip.empty()) return;
  drawing.SetFontHeight(strip.front().Place.FontHeight);
  for (const StripText& text : strip) drawing.TextOut(text.Place.At, text.Text);
}

} // namespace morvela
