#pragma once
// A connection to one SQLite file, with its prepared statements kept for reuse. Statement texts
// are fixed in code; every outside value goes in as a bound parameter.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A failed SQLite call: `code()` is SQLite's result code, what() names the file and the reason.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }
    // True when SQLite says the file is not a database or its content is malformed.
    bool damaged() const;

private:
    int code_;
};

class SqliteStatement;

class SqliteConnection {
public:
    enum class Access { ReadWrite, ReadOnly };
    // Opens the file (creating it unless read-only); throws SqliteError.
    explicit SqliteConnection(const std::filesystem::path& file, Access access = Access::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs `sql` (no parameters) and returns the first column of its first row, or "" if none.
    std::string Exec(const std::string& sql);
    // The statement for `sql`, reset and with no bindings; it resets again when the handle goes.
    SqliteStatement Prepare(const std::string& sql);

    const std::filesystem::path& file() const { return file_; }
    // Throws SqliteError for `rc` unless it is a success code.
    void Check(int rc, const std::string& what) const;

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

// One use of a prepared statement: bind, step through the rows, read columns.
class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& connection, sqlite3_stmt* stmt)
        : connection_(&connection), stmt_(stmt) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Parameters count from 1, as in the statement text (?1, ?2...).
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, const std::string& value);
    // Advances to the next row; false when there are no more.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Double(int column) const;
    std::string Text(int column) const;

private:
    const SqliteConnection* connection_;
    sqlite3_stmt* stmt_;
};

}  // namespace engine
