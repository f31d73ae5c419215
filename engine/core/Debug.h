#pragma once
// The console log. Every line is kept (the most recent ones) so tests and the developer overlay
// can read what was written; lines are echoed to standard error when echo is on.

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);

    // The kept lines, oldest first.
    static std::vector<LogLine> Lines();
    // True if some kept line contains `fragment`.
    static bool Contains(const std::string& fragment);
    static void Clear();
    static void SetEcho(bool echo);
    static bool echo();
};

}  // namespace engine
