#pragma once
// The preference store: typed key/value pairs in an SQLite file (WAL) in the data folder, one
// table per namespace. Every write is durable when it returns. A damaged file is kept aside under
// a new name, reported, and replaced by a fresh one.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class SqliteConnection;

// The game's own preferences, and the device's app preferences that outside components write.
enum class PrefNamespace { PlayerPrefs, AppPreferences };

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// What happened to a damaged file found by the store.
struct PrefRecovery {
    std::filesystem::path damagedFile;  // where it was
    std::filesystem::path keptAs;       // where it is now (its -wal and -shm files beside it)
    std::string problem;                // what SQLite said was wrong
};

// The store cannot be opened or written (a folder that cannot be used, a disk error...).
class PreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    enum class Access {
        // The game's, or a command that writes: the only one on the folder while it is open.
        Exclusive,
        // A command that only reads: works beside a running game, creates and moves nothing, and
        // reports a damaged file rather than setting it aside.
        ReadOnly,
    };

    // Opens `<dataFolder>/prefs.db`; exclusively, creating the folder and the file if missing and
    // locking the folder until closed. Throws PreferenceError naming the path when that is
    // impossible, or when another store holds the folder.
    explicit PreferenceStore(const std::filesystem::path& dataFolder, Access access = Access::Exclusive);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& path() const { return file_; }
    // Set when the file found at open was damaged and has been kept aside.
    const std::optional<PrefRecovery>& recovery() const { return recovery_; }

    // The stored value, whatever its type; nullopt if the key is absent.
    std::optional<PrefValue> Get(PrefNamespace ns, const std::string& key);
    // The stored value, or `defaultValue` if the key is absent or holds another type.
    int GetInt(PrefNamespace ns, const std::string& key, int defaultValue);
    float GetFloat(PrefNamespace ns, const std::string& key, float defaultValue);
    std::string GetString(PrefNamespace ns, const std::string& key, const std::string& defaultValue);
    // The stored value if it has the type of `defaultValue`, else `defaultValue`. A value of another
    // type is reported with its key and moved to "<key>.mistyped" first, so nothing the player had
    // is lost when the reader's default and its next write take over.
    PrefValue GetOfType(PrefNamespace ns, const std::string& key, const PrefValue& defaultValue);
    // Stores `value` under `key`, replacing any value of any type; durable on return, or inside a
    // batch when the batch commits.
    void Set(PrefNamespace ns, const std::string& key, const PrefValue& value);
    bool HasKey(PrefNamespace ns, const std::string& key);
    // Removes the key; false if it was absent.
    bool DeleteKey(PrefNamespace ns, const std::string& key);
    void DeleteAll(PrefNamespace ns);
    // Every key of the namespace with its value, in key order.
    std::vector<PrefEntry> Entries(PrefNamespace ns);
    // Folds the write-ahead log into the main file (writes are already durable without it).
    void Checkpoint();

    // Starts a batch: the writes until its end land together or not at all (PreferenceBatch does
    // this for a scope). Batches nest; only the outermost end writes, and it keeps nothing if any
    // batch inside it was abandoned.
    void BeginBatch();
    // Ends the innermost batch, keeping its writes (`keep`) or abandoning them.
    void EndBatch(bool keep);

    // The store that the current world's PlayerPrefs and AppPreferences work on; the app or a
    // test sets it once the world exists (throws std::logic_error without one, unless clearing).
    static void SetCurrent(PreferenceStore* store);
    // Throws std::logic_error when no store is current (or no world exists).
    static PreferenceStore& Current();
    static bool HasCurrent();

private:
    void Open();
    void OpenToRead();
    void LockFolder();
    SqliteConnection& Db();
    std::optional<std::string> FindDamage() const;
    void KeepAside(const std::string& problem);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::unique_ptr<SqliteConnection> db_;
    std::optional<PrefRecovery> recovery_;
    Access access_;
    int lockFd_ = -1;  // the data folder, flock()ed while an exclusive store is open
    int batchDepth_ = 0;
    bool batchAbandoned_ = false;
};

}  // namespace engine
