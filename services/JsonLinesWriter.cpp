#include "services/JsonLinesWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace services {

namespace {

// Enough for the last few lines; the whole file is read only if none of them carries a "seq".
constexpr std::streamoff kTailBytes = 64 * 1024;

struct ExistingTail {
    std::optional<std::int64_t> lastSeq;
    bool endsMidLine = false;
};

std::optional<std::int64_t> LastSeqIn(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        Record r = Record::parse(*it, nullptr, false);
        if (r.is_object() && r.contains("seq") && r["seq"].is_number_integer())
            return r["seq"].get<std::int64_t>();
    }
    return std::nullopt;
}

std::string ReadFrom(std::ifstream& in, std::streamoff from, std::streamoff size) {
    std::string text(std::size_t(size - from), '\0');
    in.seekg(from);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    return text;
}

ExistingTail ReadTail(const std::filesystem::path& file) {
    ExistingTail tail;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return tail;
    const std::streamoff size = in.tellg();
    if (size <= 0) return tail;
    const std::streamoff from = std::max<std::streamoff>(0, size - kTailBytes);
    std::string text = ReadFrom(in, from, size);
    tail.endsMidLine = !text.empty() && text.back() != '\n';
    // The first line of a partial tail may be cut, so it is no evidence either way; parse skips it.
    tail.lastSeq = LastSeqIn(text);
    if (!tail.lastSeq && from > 0) tail.lastSeq = LastSeqIn(ReadFrom(in, 0, size));
    return tail;
}

}  // namespace

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

JsonLinesWriter::~JsonLinesWriter() { Close(); }

std::optional<double> JsonLinesWriter::WorldClock() {
    if (!engine::World::Exists()) return std::nullopt;
    return engine::World::Current().time().unscaledTimeAsDouble();
}

bool JsonLinesWriter::Append(Record record) {
    std::lock_guard lock(mutex_);
    if (fd_ < 0 && !Open()) return false;
    record["seq"] = nextSeq_;
    if (auto t = clock_ ? clock_() : std::nullopt) record["time"] = *t;
    // Invalid UTF-8 in a caller's text becomes U+FFFD rather than losing the whole line.
    const std::string line = record.dump(-1, ' ', false, Record::error_handler_t::replace) + '\n';
    if (!WriteAll(line)) return false;
    ++nextSeq_;
    failureReported_ = false;
    return true;
}

bool JsonLinesWriter::Open() {
    std::error_code ec;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    const ExistingTail tail = ReadTail(file_);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        ReportFailure(std::strerror(errno));
        return false;
    }
    nextSeq_ = tail.lastSeq ? *tail.lastSeq + 1 : 0;
    // A line cut short by a crash stays as it is, on a line of its own, so the next one is whole.
    return !tail.endsMidLine || WriteAll("\n");
}

void JsonLinesWriter::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool JsonLinesWriter::WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ReportFailure(n < 0 ? std::strerror(errno) : "nothing written");
            Close();  // opened afresh at the next record, which also mends a line left half written
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

void JsonLinesWriter::ReportFailure(const std::string& what) {
    if (failureReported_) return;
    failureReported_ = true;
    engine::Debug::LogError("Cannot write " + file_.string() + ": " + what +
                            "; its records are dropped until it can be written again");
}

}  // namespace services
