/*
 * Finds a code point's class by binary search in a sorted table of runs, each reaching up to the
 * next run's first code point.
 */
#include "names/character_classes.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace morvela {
namespace {

struct ClassRun {
  char32_t First;
  CharacterClass Class;
};

#include "names/character_classes_table.inc"

} // namespace

CharacterClass ClassOf(char32_t c) {
  if (c > U'\U0010FFFF') return CharacterClass::Unprintable;
  // The last run that begins at or before c.
  const auto after = std::upper_bound(kClassRuns.begin(), kClassRuns.end(), c,
                                      [](char32_t code, const ClassRun& run) { return code < run.First; });
  // The table must begin at code point 0, or prev could step before its start.
  return std::prev(after)->Class;
}

std::string_view CharacterClassesVersion() { return kUnicodeVersion; }

} // namespace morvela
