#pragma once
// A run of the game without a window: frames of the fixed frame time.

#include <iosfwd>

#include "app/AppOptions.h"

namespace app {

// RunGame at the fixed frame time of the options (AppOptions::fixedDt).
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
