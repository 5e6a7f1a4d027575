// The QR code at a sheet's foot (答え合わせQRコード), read back from what is
// drawn: every kind at every count it offers, on every paper the program
// prints on, portrait and landscape, its sheet and its key, with the page's
// address and without. The filled rectangles make up the modules of the
// link or of the answers as the numbered strip writes them, at least 15 mm
// across with modules of 0.4 mm or more, inside the page; its quiet zone
// holds nothing else and no problem's room reaches it; the code is written
// beside it. Without the option nothing of it is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sheet/answer_qr.h"
#include "sheet/answer_strip.h"
#include "sheet/sheet_renderer.h"
#include "sheet/trace_destination.h"
#include "support/recording_destination.h"
#include "support/strip_reading.h"

namespace morvela {
namespace {

using testing::DrawOp;
using testing::ReadStrip;
using testing::RecordingDestination;
using testing::StripEntry;
using testing::WrittenText;
using testing::WrittenTextsOf;

constexpr const char* kAddress = "https://school.example.jp/kakezan/";

struct Paper {
  const char* name;
  double widthMm, heightMm;
};

// Every paper of --paper, at 600 dpi.
constexpr Paper kPapers[] = {{"A4", 210, 297},      {"A3", 297, 420},       {"B5", 182, 257},
                             {"B4", 257, 364},      {"ISO_B5", 176, 250},   {"ISO_B4", 250, 353},
                             {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};

PageSize AreaOf(const Paper& paper, bool landscape) {
  const auto px = [](double mm) { return static_cast<std::int32_t>(mm / 25.4 * 600 + 0.5); };
  const PageSize portrait{px(paper.widthMm), px(paper.heightMm)};
  return landscape ? PageSize{portrait.Height, portrait.Width} : portrait;
}

Rect BoxOf(const WrittenText& t) {
  return {t.at.X, t.at.Y, static_cast<std::int32_t>(EmsOf(t.text) * t.height + 0.999), t.height};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

std::string Show(const Rect& r) {
  return "[" + std::to_string(r.X) + "," + std::to_string(r.Y) + "," + std::to_string(r.Width) + "," +
         std::to_string(r.Height) + "]";
}

Rect Widened(const Rect& r, std::int32_t by) { return {r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by}; }

// Every picture's rectangle and every line's, its pen's width about it.
std::vector<Rect> MarksOf(const std::vector<DrawOp>& ops) {
  std::vector<Rect> marks;
  int pen = 1;
  for (const DrawOp& op : ops) {
    if (op.op == "pen") pen = op.value;
    if (op.op == "image" && op.glyph != GlyphId::None) marks.push_back(op.rect);
    if (op.op == "line") {
      const int half = (pen + 1) / 2;
      marks.push_back({std::min(op.from.X, op.to.X) - half, std::min(op.from.Y, op.to.Y) - half,
                       std::abs(op.to.X - op.from.X) + 2 * half, std::abs(op.to.Y - op.from.Y) + 2 * half});
    }
  }
  return marks;
}

// The room a problem owns: its box on a page of one grid of cells, else its
// grid column by its row.
Rect OwnBox(const SheetLayout& layout, std::int32_t r, std::int32_t c) {
  if (layout.Boxes.Rows > 0) return layout.Boxes.Box(r, c);
  const Span column = layout.ProblemColumn(c);
  const std::int32_t left = std::max(column.Left, 0);
  return {left, r * layout.RowHeight, column.Right - left, layout.RowHeight};
}

// The QR code as the fills draw it: the square they cover, the module's
// side and which modules are dark. Nothing when the page has no fills or
// they do not make whole modules of one square grid.
struct ReadQr {
  Rect Square;
  std::int32_t Module = 0;
  QrSymbol Modules;
};

std::optional<ReadQr> ReadFills(const std::vector<DrawOp>& ops) {
  std::vector<Rect> fills;
  for (const DrawOp& op : ops)
    if (op.op == "fill") fills.push_back(op.rect);
  if (fills.empty()) return std::nullopt;
  // A module is as high as every run, and the square is as wide as it is high.
  const std::int32_t module = fills.front().Height;
  std::int32_t left = fills.front().X, top = fills.front().Y, right = left, bottom = top;
  for (const Rect& f : fills) {
    if (f.Height != module || f.Width % module != 0) return std::nullopt;
    left = std::min(left, f.X);
    top = std::min(top, f.Y);
    right = std::max(right, f.X + f.Width);
    bottom = std::max(bottom, f.Y + f.Height);
  }
  if (right - left != bottom - top || (right - left) % module != 0) return std::nullopt;
  ReadQr qr{{left, top, right - left, bottom - top}, module, {}};
  qr.Modules.Size = (right - left) / module;
  qr.Modules.Dark.assign(static_cast<std::size_t>(qr.Modules.Size) * static_cast<std::size_t>(qr.Modules.Size), false);
  for (const Rect& f : fills) {
    if ((f.X - left) % module != 0 || (f.Y - top) % module != 0) return std::nullopt;
    const std::int32_t y = (f.Y - top) / module;
    for (std::int32_t x = (f.X - left) / module; x < (f.X - left + f.Width) / module; ++x) {
      auto dark = qr.Modules.Dark[static_cast<std::size_t>(y * qr.Modules.Size + x)];
      if (dark) return std::nullopt;  // a module filled twice
      dark = true;
    }
  }
  return qr;
}

struct QrCase {
  TSheetType type;
  bool link;
};

class AnswerQrTest : public ::testing::TestWithParam<QrCase> {};

std::vector<DrawOp> DrawPage(PageSize area, const Sheet& sheet, const SheetOptions& options, bool key) {
  RecordingDestination destination(area);
  PrintSheet(destination, sheet, options, {1, key, ""});
  return destination.ops;
}

TEST_P(AnswerQrTest, HoldsTheLinkOrTheStripLargeEnoughAndClearOfEveryProblem) {
  const auto [type, link] = GetParam();
  std::uint32_t seed = 9100;
  for (const Paper& paper : kPapers)
    for (const bool landscape : {false, true})
      for (const ProblemCount count : RowOf(type).Counts)
        for (const bool answers : {false, true}) {
          const bool key = answers;  // the key page once, the sheet once
          SCOPED_TRACE(std::string(paper.name) + (landscape ? " landscape" : "") + " at " +
                       std::to_string(NumberOf(count)) + (answers ? ", answers, key" : ""));
          const PageSize area = AreaOf(paper, landscape);
          SheetOptions options;
          options.Problems = count;
          options.Answers = answers;
          options.Qr = true;
          if (link) options.PageAddress = kAddress;
          const Sheet sheet = FillSheet(type, seed++);
          const std::vector<DrawOp> ops = DrawPage(area, sheet, options, key);
          const std::optional<ReadQr> qr = ReadFills(ops);
          ASSERT_TRUE(qr) << "the fills make one square of whole modules";

          // What it holds, read from the page itself: its code, or its strip
          // as the numbered strip writes it.
          const std::vector<WrittenText> texts = WrittenTextsOf(ops);
          const std::string code = CodeOf(sheet, options);
          const auto codeText = std::find_if(texts.begin(), texts.end(), [&](const WrittenText& t) { return t.text == code; });
          ASSERT_NE(codeText, texts.end()) << "the QR code brings the code line";
          std::string expected;
          if (link) {
            expected = std::string(kAddress) + "#code=" + codeText->text + "&key";
          } else {
            SheetOptions numbered = options;
            numbered.Answers = true;
            numbered.Numbers = true;
            numbered.Qr = false;
            const std::vector<StripEntry> strip = ReadStrip(DrawPage(area, sheet, numbered, false));
            ASSERT_EQ(static_cast<int>(strip.size()), NumberOf(count));
            expected = "こたえ";
            for (const StripEntry& entry : strip) expected += " " + entry.written.text;
          }
          EXPECT_EQ(qr->Modules, EncodeQr(expected)) << "the QR code of '" << expected << "'";

          // Large enough for a camera, and for a scan at 150 dpi.
          const double pxPerMm = area.Width / (landscape ? paper.heightMm : paper.widthMm);
          EXPECT_GE(qr->Square.Width, 15 * pxPerMm) << Show(qr->Square);
          EXPECT_GE(qr->Module, 0.4 * pxPerMm);
          const Rect quiet = Widened(qr->Square, 4 * qr->Module);
          EXPECT_GE(quiet.X, 0);
          EXPECT_GE(quiet.Y, 0);
          EXPECT_LE(quiet.X + quiet.Width, area.Width);
          EXPECT_LE(quiet.Y + quiet.Height, area.Height);

          // Nothing else in its quiet zone, and no problem's room there.
          for (const Rect& mark : MarksOf(ops)) EXPECT_FALSE(Overlap(mark, quiet)) << Show(mark) << " in " << Show(quiet);
          for (const WrittenText& t : texts)
            EXPECT_FALSE(Overlap(BoxOf(t), quiet)) << "'" << t.text << "' " << Show(BoxOf(t)) << " in " << Show(quiet);
          const SheetLayout layout = LayOut(sheet, options, area);
          for (std::int32_t r = 1; r <= layout.Rows(); ++r)
            for (std::int32_t c = 1; c <= layout.Columns(); ++c) {
              if (layout.SlotAt(r, c) > NumberOf(count)) continue;
              EXPECT_FALSE(Overlap(OwnBox(layout, r, c), quiet)) << "problem r" << r << "c" << c;
            }
          // Beside the code, at the foot.
          EXPECT_LE(codeText->at.X + BoxOf(*codeText).Width, qr->Square.X);
          EXPECT_GE(codeText->at.Y + codeText->height, qr->Square.Y);
          EXPECT_GT(qr->Square.Y, area.Height / 2);
          if (HasFailure()) return;
        }
}

std::vector<QrCase> AllQrCases() {
  std::vector<QrCase> cases;
  for (const SheetTypeRow& row : SheetTypes)
    for (const bool link : {false, true}) cases.push_back({row.Type, link});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnswerQrTest, ::testing::ValuesIn(AllQrCases()),
                         [](const ::testing::TestParamInfo<QrCase>& p) {
                           std::string name = std::string(RowOf(p.param.type).Name) + (p.param.link ? "_link" : "_answers");
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Off, the option draws nothing: no fill on any page, and the code only
// where it is asked for.
TEST(AnswerQr, NothingWithoutTheOption) {
  for (const SheetTypeRow& row : SheetTypes)
    for (const bool key : {false, true}) {
      SheetOptions options;
      options.Problems = row.Counts.front();
      options.Answers = true;
      options.PageAddress = kAddress;
      const Sheet sheet = FillSheet(row.Type, 5);
      for (const DrawOp& op : DrawPage({4960, 7016}, sheet, options, key)) {
        EXPECT_NE(op.op, "fill") << row.Name;
        EXPECT_NE(op.text, CodeOf(sheet, options)) << row.Name;
      }
    }
}

// The QR code takes its room from the problems, never the other way round:
// the problems of a sheet without it stand where they always stood.
TEST(AnswerQr, MovesNothingWithoutIt) {
  for (const SheetTypeRow& row : SheetTypes) {
    SheetOptions options;
    options.Problems = row.Counts.back();
    const Sheet sheet = FillSheet(row.Type, 11);
    const SheetLayout plain = LayOut(sheet, options, {4960, 7016});
    EXPECT_EQ(plain.QrModule, 0);
    EXPECT_EQ(plain.FootHeight(), plain.MarginY) << row.Name;
    options.Answers = true;
    EXPECT_EQ(LayOut(sheet, options, {4960, 7016}).FootHeight(), 2 * plain.MarginY) << row.Name;
  }
}

TEST(AnswerQr, TextsAsACameraShowsThem) {
  EXPECT_EQ(KeyLink("https://example.org/m/", "158000005Q29"), "https://example.org/m/#code=158000005Q29&key");
  EXPECT_EQ(KeyLink("http://192.168.1.5/kakezan/index.html", "1H80000075RS0A"),
            "http://192.168.1.5/kakezan/index.html#code=1H80000075RS0A&key");
  EXPECT_EQ(AnswersText({"2345", "1872"}), "こたえ ① 2345 ② 1872");
  EXPECT_EQ(AnswersText({"12 あまり 3", "7"}), "こたえ ① 12 あまり 3 ② 7");
  EXPECT_EQ(AnswersText({}), "こたえ");
}

TEST(AnswerQr, PageAddressesALinkCanStartWith) {
  const struct {
    const char* address;
    std::optional<PageAddressFault> fault;
  } cases[] = {
      {"https://school.example.jp/kakezan/", std::nullopt},
      {"http://192.168.1.5:8000/", std::nullopt},
      {"HTTPS://Example.ORG/index.html", std::nullopt},
      {"https://example.org/p?class=3", std::nullopt},
      {"https://例え.jp/かけ算/", std::nullopt},
      {"", PageAddressFault::NotWeb},
      {"https://", PageAddressFault::NotWeb},
      {"https:///path", PageAddressFault::NotWeb},
      {"file:///home/sensei/web/index.html", PageAddressFault::NotWeb},
      {"example.org/morvela", PageAddressFault::NotWeb},
      {"javascript:alert(1)", PageAddressFault::NotWeb},
      {"https://example.org/#code=AAAA", PageAddressFault::Fragment},
      {"https://example.org/a b", PageAddressFault::Space},
      {"https://example.org/\tx", PageAddressFault::Space},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckPageAddress(c.address), c.fault) << "'" << c.address << "'";
  const std::string longest = "https://example.org/" + std::string(kLongestPageAddress - 20, 'a');
  EXPECT_EQ(CheckPageAddress(longest), std::nullopt);
  EXPECT_EQ(CheckPageAddress(longest + "a"), PageAddressFault::TooLong);
  // The longest address and the longest code still make a QR code.
  EXPECT_GT(EncodeQr(KeyLink(longest, "1H80000075RS0A")).Size, 0);
}

// One filled rectangle a run of dark modules: every dark module covered
// once, no light one.
TEST(AnswerQr, DrawsEachDarkModuleOnce) {
  const QrSymbol symbol = EncodeQr("こたえ ① 562 ② 3570");
  RecordingDestination recorded;
  DrawQr(recorded, {100, 200, symbol.Size * 7, symbol.Size * 7}, 7, symbol);
  const std::optional<ReadQr> qr = ReadFills(recorded.ops);
  ASSERT_TRUE(qr);
  EXPECT_EQ(qr->Modules, symbol);
  EXPECT_EQ(qr->Module, 7);
  // The finder pattern's corner is dark: the square starts where it was put.
  EXPECT_EQ(qr->Square, (Rect{100, 200, symbol.Size * 7, symbol.Size * 7}));
}

// The trace writes the fills as `fill` ops, and marks a key printed in black.
TEST(AnswerQr, TraceWritesFillsAndTheBlackKey) {
  auto sink = std::make_unique<StringSink>();
  StringSink& bytes = *sink;
  TraceDestination trace(std::move(sink), {4960, 7016});
  SheetOptions options;
  options.Qr = true;
  options.KeyMarks = KeyInk::Black;
  const Sheet sheet = FillSheet(TSheetType::stTwoByTwo, 3);
  PrintSheet(trace, sheet, options, {1, false, ""});
  PrintSheet(trace, sheet, options, {1, true, ""});
  trace.Finish();
  const std::string text = bytes.Take();
  EXPECT_NE(text.find("{\"op\":\"fill\",\"rect\":["), std::string::npos);
  const std::size_t keyBegin = text.find("\"key\":true");
  ASSERT_NE(keyBegin, std::string::npos);
  EXPECT_EQ(text.find("\"mono\":true"), keyBegin + std::string("\"key\":true,").size());
  EXPECT_EQ(text.find("\"mono\""), text.rfind("\"mono\"")) << "on the key page only";
}

} // namespace
} // namespace morvela
