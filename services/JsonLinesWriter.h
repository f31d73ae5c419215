#pragma once
// Appends records to a JSON-lines file (one object a line), each line on disk before Append
// returns, so a crash loses nothing already reported. Every line gets "seq", counting on from the
// last line already in the file, and "time", the world's unscaled seconds when a world exists.
// A file that cannot be written is reported once on the console; its records are dropped and the
// game goes on. Used from the main thread (the clock reads the world).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "services/Record.h"

namespace services {

class JsonLinesWriter {
public:
    using Clock = std::function<std::optional<double>()>;

    explicit JsonLinesWriter(std::filesystem::path file, Clock clock = WorldClock);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // Writes `record` plus "seq" and "time" as one line; false if it could not be written.
    bool Append(Record record);
    const std::filesystem::path& file() const { return file_; }
    // Unscaled seconds of the current world, or none without a world.
    static std::optional<double> WorldClock();

private:
    bool Open();
    void Close();
    bool WriteAll(const std::string& bytes);
    void ReportFailure(const std::string& what);

    std::filesystem::path file_;
    Clock clock_;
    std::mutex mutex_;
    int fd_ = -1;
    std::int64_t nextSeq_ = 0;
    bool failureReported_ = false;
};

}  // namespace services
