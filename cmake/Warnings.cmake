# Warnings for the project's own targets only; link morvela_warnings into each
# of them. Headers of imported targets (Qt, GoogleTest, Google Benchmark) are
# system headers, so their warnings stay out. MORVELA_WARNINGS_AS_ERRORS (the
# ci preset, scripts/test.sh) makes every one of them an error.
add_library(morvela_warnings INTERFACE)
target_compile_options(morvela_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
  -Wnon-virtual-dtor -Wimplicit-fallthrough
  # GCC's alone; clang (the fuzzers, emscripten) has no such flags.
  $<$<CXX_COMPILER_ID:GNU>:-Wuseless-cast -Wduplicated-cond -Wlogical-op>
  $<$<BOOL:${MORVELA_WARNINGS_AS_ERRORS}>:-Werror>)
