#pragma once
// JSON text written straight into a string, as the trace and the browser
// page's core write it: no value is built first.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace morvela {

// `value` in quotes with JSON's escapes; everything else, UTF-8 included,
// as it is.
void AppendJsonString(std::string& text, std::string_view value);

// A number as JavaScript's JSON.stringify writes it: the shortest figures
// that read back as the same double (210, 215.9).
void AppendJsonNumber(std::string& text, double value);

// Objects and arrays written value by value, the commas put in between.
class JsonText {
public:
  JsonText& Key(std::string_view key) {
    Separate();
    AppendJsonString(text_, key);
    text_ += ':';
    fresh_ = true;
    return *this;
  }
  JsonText& Number(std::int64_t value) {
    Separate();
    text_ += std::to_string(value);
    return *this;
  }
  JsonText& Double(double value) {
    Separate();
    AppendJsonNumber(text_, value);
    return *this;
  }
  JsonText& Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    return *this;
  }
  JsonText& String(std::string_view value) {
    Separate();
    AppendJsonString(text_, value);
    return *this;
  }
  JsonText& Open(char bracket) {
    Separate();
    text_ += bracket;
    fresh_ = true;
    return *this;
  }
  JsonText& Close(char bracket) {
    text_ += bracket;
    fresh_ = false;
    return *this;
  }
  std::string Take() { return std::move(text_); }

private:
  // A comma before every value but the first of its object or array, and
  // none after a key.
  void Separate() {
    if (!fresh_) text_ += ',';
    fresh_ = false;
  }
  std::string text_;
  bool fresh_ = true;
};

} // namespace morvela
