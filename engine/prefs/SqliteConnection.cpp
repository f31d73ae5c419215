/*
 * Wraps one SQLite handle and the statements compiled on it. Prepare compiles a text once and
 * lends the result out as a SqliteStatement, which is bound, stepped, read and, on destruction,
 * reset for the next use. Failures in opening, preparing, binding and stepping throw SqliteError
 * with the file's path. A statement must not outlive its connection.
 */
#include "engine/prefs/SqliteConnection.h"

#include <sqlite3.h>

namespace engine {

namespace {
constexpr int kBusyTimeoutMs = 2000;
}  // namespace

// The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT. Without
// the mask, extended variants would not count as damage.
bool SqliteError::damaged() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Access access) : file_(file) {
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The handle exists even on failure and carries the message; it must still be closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(rc, file.string() + ": cannot open: " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another connection's lock is waited for up to 2000 ms before a call fails as busy.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

SqliteConnection::~SqliteConnection() {
    // Finalized first, since sqlite3_close_v2 keeps the file open while statements remain.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

void SqliteConnection::Check(int rc, const std::string& what) const {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    throw SqliteError(rc, file_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
}

std::string SqliteConnection::Exec(const std::string& sql) {
    SqliteStatement st = Prepare(sql);
    std::string first;
    bool haveFirst = false;
    // Runs to the last row even though only the first is kept, so the statement completes; no rows
    // or a NULL give "".
    while (st.Step()) {
        if (!haveFirst) first = st.IsNull(0) ? "" : st.Text(0);
        haveFirst = true;
    }
    return first;
}

SqliteStatement SqliteConnection::Prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr),
              "cannot prepare \"" + sql + "\"");
        // Only a compiled statement is cached, as Check throws first. Two live SqliteStatements
        // with the same text would share it, and the end of one would reset the other.
        it = statements_.emplace(sql, stmt).first;
    }
    return SqliteStatement(*this, it->second);
}

SqliteStatement::~SqliteStatement() {
    if (!stmt_) return;
    // Resetting ends the statement's read of the file, so no snapshot outlives the call.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : connection_(other.connection_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    connection_->Check(sqlite3_bind_int64(stmt_, index, value), "cannot bind an integer");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    connection_->Check(sqlite3_bind_double(stmt_, index, value), "cannot bind a number");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not last until
    // Step.
    connection_->Check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
                       "cannot bind a text");
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    connection_->Check(rc, std::string("cannot run \"") + sqlite3_sql(stmt_) + "\"");
    return rc == SQLITE_ROW;
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::Double(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::Text(int column) const {
    // Strings may hold NUL characters, so the length comes from SQLite, not the terminator.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count is asked for after sqlite3_column_text, which may convert the value and so
    // change its length.
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

}  // namespace engine
