// The QR codes of the program's PDFs as a scanner sees them: each page
// rendered by poppler at 150 dpi and read by zbarimg (Debian's zbar-tools),
// on every paper, portrait and landscape, at every count of problems. With
// the page's address the code reads as the link to the sheet's key, whose
// code prints that very sheet again; without it, as the answers the sheet's
// strip writes.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace morvela {
namespace {

using testing::Lines;
using testing::ProcessResult;
using testing::RunProcess;

constexpr const char* kAddress = "https://school.example.jp/kakezan/";

struct ScanCase {
  const char* paper;
  bool landscape;
  bool link;
};

// A sheet of a kind at a count: the five's longest products, and the other
// kinds' longest answers (a division's あまり).
struct Kind {
  const char* type;
  const char* problems;
};

constexpr Kind kKinds[] = {{"mixed-by-three", "6"},  {"mixed-by-three", "8"},  {"mixed-by-three", "10"},
                           {"mixed-by-three", "15"}, {"mixed-by-three", "20"}, {"mixed-by-three", "25"},
                           {"mixed-by-three", "30"}, {"mixed-by-three", "40"}, {"div-3-2", "15"},
                           {"sub-4-4", "25"},        {"add-2-2", "20"}};

// The JSON string value of a key in a trace line, where the value has no escapes.
std::string StringField(const std::string& line, const std::string& key) {
  const std::string start = "\"" + key + "\":\"";
  const std::size_t at = line.find(start);
  if (at == std::string::npos) return {};
  const std::size_t from = at + start.size();
  return line.substr(from, line.find('"', from) - from);
}

std::string ProblemsOf(const std::string& trace) {
  const std::string begin = Lines(trace).at(0);
  const std::size_t at = begin.find("\"problems\":");
  return begin.substr(at, begin.find("]]", at) + 2 - at);
}

// The texts of the trace's first page.
std::vector<std::string> TextsOf(const std::string& trace) {
  std::vector<std::string> texts;
  for (const std::string& line : Lines(trace)) {
    if (line.starts_with("{\"op\":\"end\"")) break;
    if (line.starts_with("{\"op\":\"text\"")) texts.push_back(StringField(line, "text"));
  }
  return texts;
}

bool IsCode(const std::string& text) {
  return (text.size() == 12 || text.size() == 14) &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// A text of the numbered strip: a circled number (① U+2460 to ⑳, ㉑ U+3251
// to ㉟, ㊱ U+32B1 to ㊿), a space and the answer.
bool IsStripText(const std::string& text) {
  if (text.size() < 5 || text[3] != ' ') return false;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const int code = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return (b(0) & 0xF0) == 0xE0 && ((code >= 0x2460 && code <= 0x2473) || (code >= 0x3251 && code <= 0x325F) ||
                                    (code >= 0x32B1 && code <= 0x32BF));
}

class QrScanTest : public ::testing::TestWithParam<ScanCase> {
protected:
  ProcessResult Morvela(std::vector<std::string> args) {
    args.insert(args.begin(), {MORVELA_EXE, "print"});
    return RunProcess(args);
  }

  // What zbarimg reads on each page of the PDF rendered at 150 dpi, one
  // symbol a line.
  std::vector<std::string> Scan(const std::string& pdf) {
    const std::string stem = dir_.filePath("page").toStdString();
    for (const QString& old : QDir(dir_.path()).entryList({"page*"})) QFile::remove(dir_.filePath(old));
    const ProcessResult render = RunProcess({"pdftoppm", "-r", "150", "-gray", pdf, stem});
    EXPECT_EQ(render.status, 0) << render.err;
    std::vector<std::string> argv{"zbarimg", "-q", "--nodbus", "--raw"};
    for (const QString& page : QDir(dir_.path()).entryList({"page*"}, QDir::Files, QDir::Name))
      argv.push_back(dir_.filePath(page).toStdString());
    const ProcessResult scan = RunProcess(argv);
    EXPECT_EQ(scan.status, 0) << "zbarimg found no code: " << scan.err;
    return Lines(scan.out);
  }

  QTemporaryDir dir_;
};

TEST_P(QrScanTest, ReadsAsTheKeysLinkOrTheStrip) {
  const ScanCase& c = GetParam();
  std::uint32_t seed = 4400;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.type) + " at " + kind.problems);
    std::vector<std::string> sheet{"--type", kind.type, "--problems", kind.problems, "--seed",
                                   std::to_string(seed++), "--qr", "--key"};
    if (c.link) {
      sheet.insert(sheet.end(), {"--page-url", kAddress});
    } else {
      // The strip on the page, numbered as the QR code's text is.
      sheet.insert(sheet.end(), {"--answers", "--numbers"});
    }
    std::vector<std::string> pdf = sheet;
    pdf.insert(pdf.end(), {"--paper", c.paper, "--pdf", dir_.filePath("sheet.pdf").toStdString()});
    if (c.landscape) pdf.push_back("--landscape");
    const ProcessResult printed = Morvela(pdf);
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::vector<std::string> traced = sheet;
    traced.insert(traced.end(), {"--trace", "-"});
    const ProcessResult trace = Morvela(traced);
    ASSERT_EQ(trace.status, 0) << trace.err;
    const std::vector<std::string> texts = TextsOf(trace.out);
    const auto code = std::find_if(texts.begin(), texts.end(), IsCode);
    ASSERT_NE(code, texts.end()) << "the sheet's code is on it";

    const std::vector<std::string> read = Scan(dir_.filePath("sheet.pdf").toStdString());
    ASSERT_EQ(read.size(), 2u) << "one QR code on the sheet, one on its key";
    EXPECT_EQ(read[0], read[1]) << "the key carries its sheet's code";
    if (c.link) {
      EXPECT_EQ(read[0], std::string(kAddress) + "#code=" + *code + "&key");
      // The link's code prints this sheet again, and its key.
      const std::string linked = read[0].substr(std::string(kAddress).size() + 6, code->size());
      for (const bool key : {false, true}) {
        std::vector<std::string> again{"--reprint", linked, "--trace", "-"};
        if (key) again.push_back("--key");
        const ProcessResult reprint = Morvela(again);
        ASSERT_EQ(reprint.status, 0) << reprint.err;
        EXPECT_EQ(ProblemsOf(reprint.out), ProblemsOf(trace.out));
      }
    } else {
      std::string strip = "こたえ";
      for (const std::string& text : texts)
        if (IsStripText(text)) strip += " " + text;
      EXPECT_EQ(read[0], strip);
    }
    if (HasFailure()) return;
  }
}

std::vector<ScanCase> AllScanCases() {
  std::vector<ScanCase> cases;
  for (const char* paper : {"A4", "A3", "B5", "B4", "ISO-B5", "ISO-B4", "Letter", "Legal"})
    for (const bool landscape : {false, true})
      for (const bool link : {false, true}) cases.push_back({paper, landscape, link});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Papers, QrScanTest, ::testing::ValuesIn(AllScanCases()),
                         [](const ::testing::TestParamInfo<ScanCase>& p) {
                           std::string name = std::string(p.param.paper) + (p.param.landscape ? "_landscape" : "") +
                                              (p.param.link ? "_link" : "_answers");
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

} // namespace
} // namespace morvela
