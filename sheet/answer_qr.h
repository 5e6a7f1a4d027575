#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/drawing.h"
#include "sheet/sheet_layout.h"

namespace morvela {

// The QR code at a sheet's foot (答え合わせQRコード), for a pupil to check the
// sheet with a tablet's camera. With the browser page's address it is the
// link that opens the sheet's worked key there; without one it holds the
// answers as text, which any camera shows with no network.

// A QR code's modules: Size × Size, row by row from the top, true for dark.
// Made by Debian's QR library; the quiet zone round it is not included.
struct QrSymbol {
  std::int32_t Size = 0;
  std::vector<bool> Dark;

  bool At(std::int32_t x, std::int32_t y) const {
    return Dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(Size) + static_cast<std::size_t>(x)];
  }
  friend bool operator==(const QrSymbol&, const QrSymbol&) = default;
};

// The modules of a QR code that holds the text (UTF-8), as small as holds it
// with the most error correction that size allows. A text outside ASCII
// says that it is UTF-8, so that a reader does not take it for Shift_JIS.
// The text must be at most kLongestQrText bytes.
QrSymbol EncodeQr(const std::string& text);

// More than any sheet's answers or link need, and well within what the
// largest QR code holds (2953 bytes).
inline constexpr std::size_t kLongestQrText = 2800;

// The link to a sheet's worked key on the browser page at that address:
// `URL#code=CODE&key`.
std::string KeyLink(std::string_view pageAddress, std::string_view code);

// The answers as a camera shows them: こたえ, then each problem's number and
// answer as the answer strip writes it, in slot order, `answers[0]` being
// slot 1's: "こたえ ① 2345 ② 1872 …".
std::string AnswersText(const std::vector<std::string>& answers);

// Why an address cannot be the page's in a link.
enum class PageAddressFault {
  NotWeb,    // not http:// or https:// followed by a host
  Fragment,  // it holds a '#', after which the link's own part would be lost
  Space,     // a space or a control character, which ends a link where a camera reads it
  TooLong,   // more than kLongestPageAddress bytes
};
inline constexpr std::size_t kLongestPageAddress = 1000;

std::optional<PageAddressFault> CheckPageAddress(std::string_view address);

// Draws the modules into the square, each module `module` pixels wide, as
// filled rectangles: one a run of dark modules in a row.
void DrawQr(Drawing& drawing, const Rect& square, std::int32_t module, const QrSymbol& modules);

} // namespace morvela
