/*
 * Keeps typed preferences in SQLite tables and guards the file they live in. Opening for writing
 * locks the folder, checks the file for damage, moves a damaged one aside and then creates the
 * tables; opening to read changes nothing and may leave no connection, which the read calls treat
 * as an empty store. Writes go through Db(), which refuses a read-only store, and Guarded, which
 * turns SQLite errors into logged PreferenceErrors. A depth counter folds nested batches into one
 * transaction. The store in use is found through a slot in the current world.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/CurrentPreferenceStore.h"
#include "engine/prefs/SqliteConnection.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The current world's slot, if it has one yet.
CurrentPreferenceStore* CurrentSlot() {
    return World::Exists() ? World::Current().FindSystem<CurrentPreferenceStore>() : nullptr;
}

// The type column holds the index of the value's alternative in PrefValue.
constexpr std::int64_t kIntType = 0;
// Files already hold these numbers, so reordering the alternatives of PrefValue would make old
// rows read as another type.
constexpr std::int64_t kFloatType = 1;
constexpr std::int64_t kStringType = 2;

// Statement texts of one namespace's table. Only the fixed table name is spliced in; keys and
// values are always bound.
struct TableSql {
    std::string create, get, set, has, remove, clear, list;
};

TableSql MakeTableSql(const std::string& table) {
    return {
        "CREATE TABLE IF NOT EXISTS " + table +
            " (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value ANY) STRICT",
        "SELECT type, value FROM " + table + " WHERE key = ?1",
        "INSERT INTO " + table + " (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
        "SELECT 1 FROM " + table + " WHERE key = ?1",
        "DELETE FROM " + table + " WHERE key = ?1 RETURNING 1",
        "DELETE FROM " + table,
        "SELECT key, type, value FROM " + table + " ORDER BY key",
    };
}

const TableSql& Sql(PrefNamespace ns) {
    static const TableSql player = MakeTableSql("player_prefs");
    static const TableSql app = MakeTableSql("app_prefs");
    return ns == PrefNamespace::PlayerPrefs ? player : app;
}

// Reads the (type, value) columns starting at `column`; nullopt for a type this code never writes.
std::optional<PrefValue> ReadValue(const SqliteStatement& st, int column) {
    switch (st.Int(column)) {
        case kIntType:
            return PrefValue(int(st.Int(column + 1)));
        case kFloatType:
            // SQLite keeps a NaN as NULL.
            return PrefValue(st.IsNull(column + 1) ? std::numeric_limits<float>::quiet_NaN()
                                                   : float(st.Double(column + 1)));
        case kStringType:
            return PrefValue(st.Text(column + 1));
        default:
            return std::nullopt;
    }
}

// No conversion takes place: a stored float 2.0 read through GetInt gives the default, not 2.
template <class T>
T ValueOr(const std::optional<PrefValue>& v, T defaultValue) {
    if (v && std::holds_alternative<T>(*v)) return std::get<T>(*v);
    return defaultValue;
}

// Runs one operation on the open file; SQLite failures become PreferenceError and are logged.
template <class Fn>
auto Guarded(Fn fn) {
    try {
        return fn();
    } catch (const SqliteError& e) {
        Debug::LogError(std::string("Preferences: ") + e.what());
        throw PreferenceError(e.what());
    }
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// An absent side file is normal and skipped, but a failed rename throws, so opening stops before a
// fresh file is made beside damaged leftovers.
void MoveIfPresent(const fs::path& from, const fs::path& to) {
    if (!Exists(from)) return;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw PreferenceError("cannot move the damaged file " + from.string() + " to " + to.string() + ": " +
                                  ec.message());
}

}  // namespace

PreferenceStore::PreferenceStore(const fs::path& dataFolder, Access access)
    : folder_(dataFolder), file_(dataFolder / kFileName), access_(access) {
    try {
        if (access_ == Access::ReadOnly)
            OpenToRead();
        else
            Open();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the lock must be released here.
        if (lockFd_ >= 0) ::close(lockFd_);
        throw;
    }
}

PreferenceStore::~PreferenceStore() {
    // Leaving the slot pointing here would let Current() return a destroyed store; a slot that has
    // moved on to another store is left alone.
    if (CurrentPreferenceStore* slot = CurrentSlot(); slot && slot->store == this) slot->store = nullptr;
    // The connection closes before the lock goes, so no other exclusive store can enter the folder
    // while SQLite is still finishing with the file.
    db_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

// Two games on one folder would each read, then write, and lose the other's coins and levels.
void PreferenceStore::LockFolder() {
    lockFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0)
        throw PreferenceError("cannot use " + folder_.string() + " as the data folder: " + std::strerror(errno));
    // LOCK_NB fails at once instead of waiting. The lock belongs to this open descriptor, so a
    // second exclusive store in the same process is refused too.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lockFd_);
        // Back to -1, or the constructor's handler would close the same descriptor number twice.
        lockFd_ = -1;
        throw PreferenceError(error == EWOULDBLOCK
                                  ? "the data folder " + folder_.string() +
                                        " is in use by another glimmerbake; one game or changing command per folder"
                                  : "cannot lock the data folder " + folder_.string() + ": " + std::strerror(error));
    }
}

// Takes no lock, so it can run beside a game. db_ stays null when there is no file or not both
// tables, and the read calls then find nothing.
void PreferenceStore::OpenToRead() {
    if (Exists(folder_) && !fs::is_directory(folder_))
        throw PreferenceError("cannot use " + folder_.string() + " as the preferences folder: it is not a folder");
    if (fs::is_directory(file_)) throw PreferenceError(file_.string() + " is a folder, not a preferences file");
    if (!Exists(file_)) return;  // nothing stored yet: every read finds nothing
    if (std::optional<std::string> problem = FindDamage())
        throw PreferenceError(*problem + "; the next start of the game sets it aside");
    try {
        db_ = std::make_unique<SqliteConnection>(file_, SqliteConnection::Access::ReadOnly);
        // A file the game never opened has no tables yet, and so nothing stored.
        if (db_->Exec("SELECT count(*) FROM sqlite_schema WHERE name IN ('player_prefs', 'app_prefs')") != "2")
            db_.reset();
    } catch (const SqliteError& e) {
        throw PreferenceError(e.what());
    }
}

SqliteConnection& PreferenceStore::Db() {
    if (access_ == Access::ReadOnly) throw std::logic_error("a read-only preference store cannot be written");
    return *db_;
}

void PreferenceStore::Open() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_))
        throw PreferenceError("cannot use " + folder_.string() + " as the preferences folder" +
                              (ec ? ": " + ec.message() : ": it is not a folder"));
    // The lock comes before the damage check, since KeepAside must not move files that another
    // exclusive store has open.
    LockFolder();
    if (fs::is_directory(file_)) throw PreferenceError(file_.string() + " is a folder, not a preferences file");
    if (std::optional<std::string> problem = FindDamage()) KeepAside(*problem);
    try {
        db_ = std::make_unique<SqliteConnection>(file_);
        if (db_->Exec("PRAGMA journal_mode=WAL") != "wal")
            Debug::LogWarning("Preferences: " + file_.string() + ": write-ahead logging is not available here");
        // In WAL mode FULL syncs the log at each commit, which makes a write durable on return;
        // NORMAL could lose the latest commits on a power cut.
        db_->Exec("PRAGMA synchronous=FULL");
        for (PrefNamespace ns : {PrefNamespace::PlayerPrefs, PrefNamespace::AppPreferences})
            db_->Exec(Sql(ns).create);
    } catch (const SqliteError& e) {
        throw PreferenceError(e.what());
    }
}

// Three outcomes: nullopt for an absent or sound file, a text for a damaged one, and a
// PreferenceError when the file could not be judged.
std::optional<std::string> PreferenceStore::FindDamage() const {
    if (!Exists(file_)) return std::nullopt;
    // A read-only look changes nothing, so a damaged file and its log are kept exactly as found
    // (a writing connection would fold the log into the file or delete it on closing).
    try {
        SqliteConnection look(file_, SqliteConnection::Access::ReadOnly);
        const std::string check = look.Exec("PRAGMA quick_check(1)");
        if (check != "ok") return file_.string() + ": failed its integrity check: " + check;
        return std::nullopt;
    } catch (const SqliteError& e) {
        // A busy or unreadable file is not a damaged one; treating it so would set good
        // preferences aside.
        if (!e.damaged()) throw PreferenceError(e.what());
        return std::string(e.what());
    }
}

void PreferenceStore::KeepAside(const std::string& problem) {
    db_.reset();
    const fs::path base = WithSuffix(file_, ".damaged-" + LocalTimeStamp());
    fs::path keptAs = base;
    // All three names must be free, or a rename would overwrite the log of an earlier rescue. A
    // second one in the same second gets "-2" after the time stamp, a third "-3".
    for (int n = 2; Exists(keptAs) || Exists(WithSuffix(keptAs, "-wal")) || Exists(WithSuffix(keptAs, "-shm")); ++n)
        keptAs = WithSuffix(base, "-" + std::to_string(n));
    MoveIfPresent(file_, keptAs);
    // The log takes the new main name plus "-wal", so SQLite still pairs it with the damaged file
    // and not with the fresh one.
    MoveIfPresent(WithSuffix(file_, "-wal"), WithSuffix(keptAs, "-wal"));
    MoveIfPresent(WithSuffix(file_, "-shm"), WithSuffix(keptAs, "-shm"));
    recovery_ = PrefRecovery{file_, keptAs, problem};
    Debug::LogError("Preferences: " + problem + "; the damaged file is kept as " + keptAs.string() +
                    " and a fresh one is used");
}

std::optional<PrefValue> PreferenceStore::Get(PrefNamespace ns, const std::string& key) {
    if (!db_) return std::nullopt;
    return Guarded([&]() -> std::optional<PrefValue> {
        SqliteStatement st = db_->Prepare(Sql(ns).get);
        st.Bind(1, key);
        if (!st.Step()) return std::nullopt;
        return ReadValue(st, 0);
    });
}

int PreferenceStore::GetInt(PrefNamespace ns, const std::string& key, int defaultValue) {
    return ValueOr(Get(ns, key), defaultValue);
}

float PreferenceStore::GetFloat(PrefNamespace ns, const std::string& key, float defaultValue) {
    return ValueOr(Get(ns, key), defaultValue);
}

std::string PreferenceStore::GetString(PrefNamespace ns, const std::string& key, const std::string& defaultValue) {
    return ValueOr(Get(ns, key), defaultValue);
}

// Compares variant alternatives: "Level" stored as 2.5 and read with default 1 has index 1 against
// 0, so 2.5 moves to "Level.mistyped" and 1 is returned. Such a move is a write, so a read-only
// store throws std::logic_error here.
PrefValue PreferenceStore::GetOfType(PrefNamespace ns, const std::string& key, const PrefValue& defaultValue) {
    std::optional<PrefValue> stored = Get(ns, key);
    if (!stored) return defaultValue;
    if (stored->index() == defaultValue.index()) return *stored;
    static constexpr const char* kTypeNames[] = {"an int", "a float", "a text"};
    const std::string keptAs = key + ".mistyped";
    // Copy and delete share a batch, so an interruption cannot leave the value under both keys or
    // neither.
    BeginBatch();
    try {
        Set(ns, keptAs, *stored);
        DeleteKey(ns, key);
        EndBatch(true);
    } catch (...) {
        EndBatch(false);
        throw;
    }
    Debug::LogError("Preferences: \"" + key + "\" holds " + kTypeNames[stored->index()] + ", not " +
                    kTypeNames[defaultValue.index()] + "; kept as \"" + keptAs + "\" and read as the default");
    return defaultValue;
}

void PreferenceStore::Set(PrefNamespace ns, const std::string& key, const PrefValue& value) {
    Guarded([&] {
        SqliteStatement st = Db().Prepare(Sql(ns).set);
        st.Bind(1, key).Bind(2, std::int64_t(value.index()));
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Bind takes a 64-bit integer, a double or a text, so numbers are widened first. A
                // NaN is stored as NULL and ReadValue turns it back.
                if constexpr (std::is_same_v<T, int>) st.Bind(3, std::int64_t(v));
                else if constexpr (std::is_same_v<T, float>) st.Bind(3, double(v));
                else st.Bind(3, v);
            },
            value);
        st.Run();
    });
}

bool PreferenceStore::HasKey(PrefNamespace ns, const std::string& key) {
    if (!db_) return false;
    return Guarded([&] {
        SqliteStatement st = db_->Prepare(Sql(ns).has);
        st.Bind(1, key);
        return st.Step();
    });
}

bool PreferenceStore::DeleteKey(PrefNamespace ns, const std::string& key) {
    return Guarded([&] {
        SqliteStatement st = Db().Prepare(Sql(ns).remove);
        st.Bind(1, key);
        const bool found = st.Step();  // a row comes back only if there was one to delete
        // Stepping to the end completes the DELETE, so a failing commit throws here and is not
        // lost in the statement's destructor.
        st.Run();
        return found;
    });
}

void PreferenceStore::DeleteAll(PrefNamespace ns) {
    Guarded([&] { Db().Prepare(Sql(ns).clear).Run(); });
}

std::vector<PrefEntry> PreferenceStore::Entries(PrefNamespace ns) {
    if (!db_) return {};
    return Guarded([&] {
        std::vector<PrefEntry> out;
        SqliteStatement st = db_->Prepare(Sql(ns).list);
        while (st.Step())
            if (auto v = ReadValue(st, 1)) out.push_back({st.Text(0), std::move(*v)});
        return out;
    });
}

void PreferenceStore::Checkpoint() {
    Guarded([&] { Db().Exec("PRAGMA wal_checkpoint(PASSIVE)"); });
}

void PreferenceStore::BeginBatch() {
    if (batchDepth_ == 0) {
        // IMMEDIATE takes the write lock now, so a conflict shows before any write of the batch.
        // The depth rises only after this succeeds, so a failed start leaves no batch open.
        Guarded([&] { Db().Exec("BEGIN IMMEDIATE"); });
        batchAbandoned_ = false;
    }
    ++batchDepth_;
}

// Abandoning is sticky until the outermost end. With two batches open, EndBatch(false) lowers the
// depth from 2 to 1 and sets the flag; the outer EndBatch(true) reaches 0 and runs ROLLBACK.
void PreferenceStore::EndBatch(bool keep) {
    if (batchDepth_ == 0) throw std::logic_error("no preference batch to end");
    batchAbandoned_ = batchAbandoned_ || !keep;
    if (--batchDepth_ > 0) return;
    Guarded([&] { Db().Exec(batchAbandoned_ ? "ROLLBACK" : "COMMIT"); });
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    // Clearing needs no world: without one there is nothing to clear.
    if (!store && !World::Exists()) return;
    World::Current().GetSystem<CurrentPreferenceStore>().store = store;
}

PreferenceStore& PreferenceStore::Current() {
    CurrentPreferenceStore* slot = CurrentSlot();
    if (!slot || !slot->store) throw std::logic_error("no preference store is open");
    return *slot->store;
}

bool PreferenceStore::HasCurrent() {
    const CurrentPreferenceStore* slot = CurrentSlot();
    return slot && slot->store;
}

}  // namespace engine
