#include "outputs/cups_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "sheet/destination.h"

namespace morvela {
namespace {

// The library's name, as the dynamic linker finds it: its major version.
constexpr const char* kLibraryName = "libcups.so.2";

CupsLibrary Open(std::string& failure) {
  CupsLibrary library;
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    failure = std::string("the printing library ") + kLibraryName + " cannot be loaded" +
              (why != nullptr ? std::string(": ") + why : std::string());
    return library;
  }
#define MORVELA_CUPS_RESOLVE(name)                                                                      \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                      \
  if (library.name == nullptr && failure.empty())                                                     \
    failure = std::string("the printing library ") + kLibraryName + " lacks " #name;
  MORVELA_CUPS_FUNCTIONS(MORVELA_CUPS_RESOLVE)
#undef MORVELA_CUPS_RESOLVE
  // A library without every function is never called; the handle stays
  // open either way, as it does for a library the program links.
  return library;
}

} // namespace

const CupsLibrary& Cups() {
  static std::string failure;
  static std::once_flag opened;
  static CupsLibrary library;
  std::call_once(opened, [] { library = Open(failure); });
  if (!failure.empty()) throw PrintFailure(PrintFailureCause(PrintProblem::PrintingLibrary, failure), failure);
  return library;
}

} // namespace morvela
