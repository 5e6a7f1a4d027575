#include "sheet/answer_qr.h"

#include <algorithm>
#include <stdexcept>

#include "qrcodegen.hpp"
#include "sheet/answer_strip.h"

namespace morvela {
namespace {

// The ECI assignment number of UTF-8.
constexpr long kUtf8Eci = 26;

constexpr const char* kAnswersMark = "こたえ";

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the text starts with the scheme, in any case.
bool StartsWithScheme(std::string_view text, std::string_view scheme) {
  if (text.size() < scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
  }
  return true;
}

QrSymbol EncodeQrAfresh(const std::string& text) {
  // The library throws where the text would not fit; the browser's build
  // cannot catch that, so a text too long never reaches it.
  if (text.size() > kLongestQrText) throw std::length_error("a QR code's text is too long");
  using qrcodegen::QrCode;
  using qrcodegen::QrSegment;
  std::vector<QrSegment> segments;
  if (IsAscii(text)) {
    segments = QrSegment::makeSegments(text.c_str());
  } else {
    segments.push_back(QrSegment::makeEci(kUtf8Eci));
    segments.push_back(QrSegment::makeBytes(std::vector<std::uint8_t>(text.begin(), text.end())));
  }
  const QrCode code = QrCode::encodeSegments(segments, QrCode::Ecc::LOW);
  QrSymbol modules;
  modules.Size = code.getSize();
  modules.Dark.reserve(static_cast<std::size_t>(modules.Size) * static_cast<std::size_t>(modules.Size));
  for (std::int32_t y = 0; y < modules.Size; ++y)
    for (std::int32_t x = 0; x < modules.Size; ++x) modules.Dark.push_back(code.getModule(x, y));
  return modules;
}

} // namespace

QrSymbol EncodeQr(const std::string& text) {
  // A run draws each page twice, first to see that the page holds it whole
  // (MisfitOf), and encoding is most of a sheet's drawing: the second time
  // takes the first's modules.
  thread_local std::string lastText;
  thread_local QrSymbol lastModules;
  if (lastModules.Size > 0 && text == lastText) return lastModules;
  lastModules = EncodeQrAfresh(text);
  lastText = text;
  return lastModules;
}

std::string KeyLink(std::string_view pageAddress, std::string_view code) {
  std::string link(pageAddress);
  link += "#code=";
  link += code;
  link += "&key";
  return link;
}

std::string AnswersText(const std::vector<std::string>& answers) {
  std::string text = kAnswersMark;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    text += ' ';
    text += NumberLabel(static_cast<std::int32_t>(i + 1));
    text += ' ';
    text += answers[i];
  }
  return text;
}

std::optional<PageAddressFault> CheckPageAddress(std::string_view address) {
  if (address.size() > kLongestPageAddress) return PageAddressFault::TooLong;
  if (std::any_of(address.begin(), address.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
    return PageAddressFault::Space;
  if (address.find('#') != std::string_view::npos) return PageAddressFault::Fragment;
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    // Something for the host after the scheme.
    if (StartsWithScheme(address, scheme) && address.size() > scheme.size() && address[scheme.size()] != '/')
      return std::nullopt;
  }
  return PageAddressFault::NotWeb;
}

void DrawQr(Drawing& drawing, const Rect& square, std::int32_t module, const QrSymbol& modules) {
  for (std::int32_t y = 0; y < modules.Size; ++y) {
    std::int32_t x = 0;
    while (x < modules.Size) {
      if (!modules.At(x, y)) {
        ++x;
        continue;
      }
      const std::int32_t start = x;
      while (x < modules.Size && modules.At(x, y)) ++x;
      drawing.FillRect({square.X + start * module, square.Y + y * module, (x - start) * module, module});
    }
  }
}

} // namespace morvela
