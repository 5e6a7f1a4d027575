#pragma once
// JSON text written straight into a string, as the trace and the browser
// page's core write it: no value is built first.
#include <string>
#include <string_view>

namespace morvela {

// `value` in quotes with JSON's escapes; everything else, UTF-8 included,
// as it is.
void AppendJsonString(std::string& text, std::string_view value);

// A number as JavaScript's JSON.stringify writes it: the shortest figures
// that read back as the same double (210, 215.9).
void AppendJsonNumber(std::string& text, double value);

} // namespace morvela
