#pragma once
// The line a headless run prints for each finished level:
//   {"level":1,"result":"won","cash":42,"coins":142,"chain":7,"time":23.517}

#include <string>

#include "game/flow/LevelReport.h"

namespace app {

// One JSON object, keys in the order above, time in seconds with three decimals; no newline.
std::string LevelResultLine(const Game::LevelResult& result);

}  // namespace app
