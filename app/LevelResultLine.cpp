#include "app/LevelResultLine.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace app {

std::string LevelResultLine(const Game::LevelResult& result) {
    std::ostringstream line;
    // Numbers with a dot whatever the user's locale, so the line stays JSON.
    line.imbue(std::locale::classic());
    line << R"({"level":)" << result.level << R"(,"result":")" << (result.won ? "won" : "failed")
         << R"(","cash":)" << result.cash << R"(,"coins":)" << result.coins << R"(,"chain":)" << result.chain
         << R"(,"time":)" << std::fixed << std::setprecision(3) << result.time << "}";
    return line.str();
}

}  // namespace app
