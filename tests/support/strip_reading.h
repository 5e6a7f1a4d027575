#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet_layout.h"
#include "support/recording_destination.h"

namespace morvela::testing {

// The slot a circled number stands for, read from the first character of a
// text: ① to ⑳ (U+2460…), ㉑ to ㉟ (U+3251…), ㊱ to ㊿ (U+32B1…).
inline std::optional<int> SlotOfLabel(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(text[0]), b1 = static_cast<unsigned char>(text[1]),
             b2 = static_cast<unsigned char>(text[2]);
  if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return std::nullopt;
  const int code = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
  if (code >= 0x2460 && code <= 0x2473) return code - 0x2460 + 1;
  if (code >= 0x3251 && code <= 0x325F) return code - 0x3251 + 21;
  if (code >= 0x32B1 && code <= 0x32BF) return code - 0x32B1 + 36;
  return std::nullopt;
}

// A text as it was written: where, how high, what.
struct WrittenText {
  Point at;
  int height = 0;
  std::string text;
};

// Every text op with the font height it was written at.
inline std::vector<WrittenText> WrittenTextsOf(const std::vector<DrawOp>& ops) {
  std::vector<WrittenText> texts;
  int height = 0;
  for (const DrawOp& op : ops) {
    if (op.op == "font") height = op.value;
    if (op.op == "text") texts.push_back({op.from, height, op.text});
  }
  return texts;
}

// A problem's number alone: the label on the problem itself.
inline bool IsNumberLabel(const std::string& text) { return SlotOfLabel(text) && text.size() == 3; }

// A text of the numbered strip: a circled number, a space, the answer.
inline bool IsStripText(const std::string& text) {
  return SlotOfLabel(text) && text.size() > 4 && text[3] == ' ';
}

struct StripEntry {
  int slot = 0;
  std::string answer;
  WrittenText written;
};

// The numbered strip in reading order: line by line from the top, each line
// from the left. Texts of one line share their top.
inline std::vector<StripEntry> ReadStrip(const std::vector<DrawOp>& ops) {
  std::vector<StripEntry> strip;
  for (const WrittenText& t : WrittenTextsOf(ops))
    if (IsStripText(t.text)) strip.push_back({*SlotOfLabel(t.text), t.text.substr(4), t});
  std::stable_sort(strip.begin(), strip.end(), [](const StripEntry& a, const StripEntry& b) {
    return a.written.at.Y != b.written.at.Y ? a.written.at.Y < b.written.at.Y : a.written.at.X < b.written.at.X;
  });
  return strip;
}

} // namespace morvela::testing
