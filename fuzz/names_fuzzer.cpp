// Any bytes read as a names file: names or a NamesError saying why not, and
// nothing else. The file is written afresh for each input, since the reader
// takes a file's name; ReadNamesOf is the one place that calls it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "names/names_file.h"

namespace {

std::string& FilePath() {
  static std::string path = [] {
    std::string name = "/tmp/morvela-names-fuzz.XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) std::abort();
    ::close(fd);
    std::atexit([] { ::unlink(FilePath().c_str()); });
    return name;
  }();
  return path;
}

std::vector<std::string> ReadNamesOf(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) std::abort();
  }
  return morvela::ReadNamesFile(FilePath());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const std::vector<std::string> names = ReadNamesOf(data, size);
    if (names.empty() || names.size() > morvela::kMostNames) std::abort();
    for (const std::string& name : names)
      if (name.empty()) std::abort();
  } catch (const morvela::NamesError&) {
  }
  return 0;
}
