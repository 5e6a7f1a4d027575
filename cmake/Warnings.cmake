# Warnings for the project's own targets only; link morvela_warnings into each of them.
add_library(morvela_warnings INTERFACE)
target_compile_options(morvela_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2
  $<$<BOOL:${MORVELA_WARNINGS_AS_ERRORS}>:-Werror>)
