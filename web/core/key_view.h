#pragma once

#include <string>

#include "sheet/destination.h"

namespace morvela {

// The key of the sheet a code names, problem by problem and step by step, for
// a pupil to check a sheet on a tablet: JSON, described in docs/web.md
// (keySteps). A code that names no sheet gives {"error": "..."}.
std::string KeyStepsJson(const std::string& code, PageSize page);

} // namespace morvela
