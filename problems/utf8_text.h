#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvela {

// How many bytes the well-formed UTF-8 sequence at text[i] has, 1 to 4; 0
// where the bytes there are none: overlong, a surrogate, past U+10FFFF, cut
// short, or no sequence at all.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);

// The offset of the first byte where the text stops being well-formed UTF-8;
// nothing when all of it is.
std::optional<std::size_t> MalformedUtf8At(std::string_view text);

// The code point in UTF-8.
std::string Utf8Of(char32_t code);

} // namespace morvela
