/*
 * Keeps a bounded log in one process-wide Console that every Debug call shares. The three log
 * calls go through Write, which stores the line and optionally echoes it, while the other calls
 * read or change the same state under the same mutex.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {
constexpr std::size_t kKeptLines = 4096;

// The dependency check of the analytics platform may answer on a worker thread and log from
// there, so the log alone takes a lock.
struct Console {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = false;
};

Console& console() {
    // Built on first use, so logging works even during static initialisation.
    static Console c;
    return c;
}

void Write(LogLevel level, const std::string& text) {
    Console& c = console();
    // Held through the echo too, so echoed lines come out in the order they were stored.
    std::lock_guard lock(c.mutex);
    c.lines.push_back({level, text});
    if (c.lines.size() > kKeptLines) c.lines.pop_front();
    if (c.echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
}
}  // namespace

void Debug::Log(const std::string& text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Debug::Lines() {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    // Copied under the lock, so the caller can walk the result while other threads log.
    return {c.lines.begin(), c.lines.end()};
}

bool Debug::Contains(const std::string& fragment) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    // An empty fragment matches any line, so it gives false only when the log is empty.
    for (const auto& l : c.lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::Clear() {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    c.lines.clear();
}

void Debug::SetEcho(bool e) {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    c.echo = e;
}

bool Debug::echo() {
    Console& c = console();
    std::lock_guard lock(c.mutex);
    return c.echo;
}

}  // namespace engine
