#pragma once

#include <string>
#include <string_view>

#include "problems/review.h"
#include "problems/sheet_types.h"

namespace morvela {

// A problem of the kind as a pupil reads it, such as 358+247 or 156÷3.
std::string_view ExampleOf(TSheetType type);

// The kind's levels by their command-line names, separated by ", ".
std::string LevelNames(TSheetType type);

// Every kind of sheet, one line each after the indent: its name, an example
// problem and its levels, in columns. `morvela problems --list` writes it, and
// the help ends with it.
std::string KindList(std::string_view indent);

// Every ready-made review, one line each after the indent: its name, its
// Japanese title, then its parts as --part writes them. The help ends with it.
std::string ReviewList(std::string_view indent);
// The ready-made reviews' names, separated by ", ".
std::string ReviewNames();

} // namespace morvela
