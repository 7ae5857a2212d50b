#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/storage/DataDirectory.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* FILE_NAME = "progress.db";
// A frame may wait this long for another process's write lock; a commit that
// does not get it is kept and retried, so no frame stalls on the store.
constexpr int BUSY_TIMEOUT_MS = 3;
// At shutdown the last changes may wait a little longer for the lock.
constexpr int CLOSING_BUSY_TIMEOUT_MS = 250;
// Another program reading or backing the store up may hold it for a moment
// when the game starts; a short wait at open covers most, and the loading
// screen waits longer (WaitForUnreadStore) while it shows.
constexpr int OPENING_BUSY_TIMEOUT_MS = 250;
// Marks a database as this game's store (the bytes "FDPR"), so that another
// program's database in its place is set aside rather than written into.
constexpr int APPLICATION_ID = 0x46445052;
// A store of an earlier build: its one table and that table's key index.
constexpr const char* UNMARKED_STORE_TABLES = "prefs,sqlite_autoindex_prefs_1";
// The WAL is folded back into the store at this many pages (not SQLite's
// 1,000: 4 MB that a nearly full disk may not have) and cut back to this
// size afterwards, so that it stays small while the game runs.
constexpr int WAL_CHECKPOINT_PAGES = 32;
constexpr int WAL_SIZE_LIMIT_BYTES = 256 * 1024;
constexpr double RETRY_INTERVAL = 1.0;
// Files SQLite keeps beside the database. They only make sense with their own
// main file: a stale hot journal or WAL next to a fresh database would be
// replayed into it, so they move aside together.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// SQLite gives the -wal and -shm files the store's mode as it makes them: a
// store that was read-only then leaves them read-only after the store itself
// became writable, and every later open would be read-only again.
void MatchCompanionModes(const std::string& file) {
    struct stat store {};
    if (::stat(file.c_str(), &store) != 0 || ::access(file.c_str(), W_OK) != 0) {
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = file + suffix;
        struct stat info {};
        if (::lstat(companion.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(companion.c_str(), W_OK) != 0) {
            ::chmod(companion.c_str(), (info.st_mode | (store.st_mode & 0600)) & 07777);
        }
    }
}

// Resets on scope exit so that no statement keeps a read transaction open:
// an open one would pin an old snapshot and block WAL checkpoints.
struct StatementScope {
    sqlite3_stmt* statement;
    ~StatementScope() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Static is safe: bindings are cleared before the caller's string goes away.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Why a store could not be opened: the primary SQLite result code and its message.
struct OpenError {
    int code = SQLITE_OK;
    std::string message;
    explicit operator bool() const { return code != SQLITE_OK; }
};

// The only errors that say the file itself is not a readable store of ours.
// Everything else (locks, I/O errors, permissions, a full disk, no memory)
// says nothing about the file, and moving a good store aside for those would
// hide the player's progress from every later start.
bool IsDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Failures that leave the connection sound: the next attempt reuses it. Any
// other failure reopens the file first, as a connection whose file vanished
// or went bad cannot recover by itself.
bool KeepsConnection(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_FULL || code == SQLITE_NOMEM;
}

// One stored value as this session knows it. OTHER is a type the game never
// writes (a real, a blob): the key exists but neither getter reads it.
struct Value {
    enum class Kind { INT, TEXT, OTHER } kind = Kind::OTHER;
    sqlite3_int64 integer = 0;
    std::string text;
};

int IntIn(const std::map<std::string, Value>& values, const std::string& key, int fallback) {
    auto found = values.find(key);
    if (found == values.end() || found->second.kind != Value::Kind::INT) {
        return fallback;
    }
    const sqlite3_int64 value = found->second.integer;
    return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

} // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::string path;
    std::string movedAside;
    // Every value of this session; reads never reach the disk.
    std::map<std::string, Value> values;
    // What the file still lacks: keys set or deleted since the last commit,
    // and a delete-all that comes before them. Committed in one transaction,
    // which leaves the file exactly as the changes in their order would.
    std::set<std::string> dirty;
    bool clearAll = false;
    // False when the file at `path` could not be read at start: it holds
    // earlier progress that this session never saw, so nothing of this
    // session is written over it (the next start reads it again).
    bool mayWrite = true;
    // Set once a failed commit is logged, cleared by the next success: an
    // outage logs one line instead of one per change.
    bool writesFailing = false;
    // On the clock Update() is given.
    double nextAttempt = 0.0;
    // Open batches; changes wait for the last to end.
    int batches = 0;
    // Times saving stopped in this session, a vanished store among them.
    int outages = 0;
    // A commit found the file damaged: it is moved aside before the next attempt.
    bool damaged = false;
    // What the file held when it became readable after all (mayWrite is
    // false): kept beside this session's values until the player chooses.
    std::map<std::string, Value> found;
    bool foundProgress = false;
    std::function<void()> onCommitted;

    ~Impl() {
        if (db && HasPending()) {
            sqlite3_busy_timeout(db, CLOSING_BUSY_TIMEOUT_MS);
        }
        if (HasPending() && !Flush()) {
            Log::Write("storage: " + std::to_string(dirty.size() + (clearAll ? 1 : 0)) +
                       " changes of this session could not be saved to " + path);
        }
        Close();
    }

    void Close() {
        for (sqlite3_stmt** statement : {&set, &remove, &removeAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    bool HasPending() const { return !path.empty() && (clearAll || !dirty.empty()); }
    bool Blocked() const { return !path.empty() && (!db || writesFailing); }

    void Changed(const std::string& key) {
        if (!path.empty()) {
            dirty.insert(key);
            Commit();
        }
    }

    // While blocked, Update() retries on its own schedule instead of every
    // change paying the busy timeout again.
    void Commit() {
        if (batches == 0 && !Blocked()) {
            Flush();
        }
    }

    // Opens and probes `file`, waiting up to `waitMs` for another program's
    // lock; returns why it is unusable (no error when it is ready).
    // `announce` logs what is worth knowing about a working store.
    OpenError Open(const std::string& file, bool announce, int waitMs = BUSY_TIMEOUT_MS);
    OpenError Load(std::map<std::string, Value>& into);
    void LookForUnreadProgress();
    void Keep(std::map<std::string, Value> kept, bool overwrite);
    bool Reconnect();
    bool Flush();

    OpenError LastError() const { return {sqlite3_extended_errcode(db) & 0xff, sqlite3_errmsg(db)}; }
    std::string QueryText(const char* sql, OpenError& error) const;
    OpenError CheckSchema(bool& missing);

    void BlockedAtStart() {
        writesFailing = true;
        ++outages;
    }

    void CommitFailed(const std::string& message) {
        if (!writesFailing) {
            Log::Write("storage: cannot save to " + path + " (" + message +
                       "); progress is kept in memory and saved once the store is usable again");
            ++outages;
        }
        writesFailing = true;
    }

    // True when the file this connection writes is no longer at `path` (the
    // save folder was removed or the store renamed): every commit would land
    // in a file nobody will read again.
    bool FileMoved() {
        int moved = 0;
        return db && sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
    }
    OpenError CheckOwner(bool& fresh);
};

std::string SettingsStore::Impl::QueryText(const char* sql, OpenError& error) const {
    if (!db) {
        error = {SQLITE_MISUSE, "no open store"};
        return {};
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = LastError();
        return {};
    }
    std::string result;
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else if (code != SQLITE_DONE) {
        error = LastError();
    }
    sqlite3_finalize(statement);
    return result;
}

// Only reads: an existing table must be exactly ours, and a typed value column
// would silently turn integers into texts (or back), so a near miss counts as
// unreadable too. `missing` tells a new store, whose table is still to be made.
OpenError SettingsStore::Impl::CheckSchema(bool& missing) {
    OpenError error;
    std::string kind = QueryText("SELECT type FROM sqlite_schema WHERE name = 'prefs'", error);
    missing = !error && kind.empty();
    if (error || missing) {
        return error;
    }
    if (kind != "table") {
        return {SQLITE_CORRUPT, "'prefs' is a " + kind + ", not a table"};
    }

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs')", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return LastError();
    }
    std::string columns;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        auto column = [statement](int index) {
            const unsigned char* text = sqlite3_column_text(statement, index);
            return std::string(text ? reinterpret_cast<const char*>(text) : "");
        };
        columns += column(0) + " " + column(1) + " " + column(2) + ";";
    }
    if (code != SQLITE_DONE) {
        error = LastError();
    }
    sqlite3_finalize(statement);
    if (!error && columns != "key TEXT 1;value  0;") {
        error = {SQLITE_CORRUPT, "the table 'prefs' has an unexpected shape"};
    }
    return error;
}

// Only reads. A database marked as ours is ours; an unmarked one is adopted
// only when it is empty (a new store) or holds exactly the table of an
// earlier build's store. Anything else belongs to another program, and
// writing into it would damage that program's data and lose ours.
OpenError SettingsStore::Impl::CheckOwner(bool& unmarked) {
    OpenError error;
    const std::string id = QueryText("PRAGMA application_id", error);
    unmarked = !error && id == "0";
    if (error || id == std::to_string(APPLICATION_ID)) {
        return error;
    }
    if (!unmarked) {
        return {SQLITE_NOTADB, "another application's database (application_id " + id + ")"};
    }
    const std::string tables = QueryText(
        "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_schema ORDER BY name)", error);
    if (!error && !tables.empty() && tables != UNMARKED_STORE_TABLES) {
        return {SQLITE_NOTADB, "a database that is not a Frutty Duel store"};
    }
    return error;
}

OpenError SettingsStore::Impl::Open(const std::string& file, bool announce, int waitMs) {
    MatchCompanionModes(file);
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        OpenError error = db ? LastError() : OpenError{code & 0xff, sqlite3_errstr(code)};
        Close();
        return error;
    }
    sqlite3_busy_timeout(db, waitMs);
    // Closing the last connection folds the WAL into the main file and deletes
    // it; a store that fails the probe must be moved aside exactly as it was.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Opening succeeds even for a file of garbage; the first statement is what
    // reads the header. The read-only checks run first so that a database that
    // is not ours is not switched to WAL or given a table before it moves aside.
    OpenError error;
    std::string check = QueryText("PRAGMA quick_check", error);
    if (!error && check != "ok") {
        error = {SQLITE_CORRUPT, "integrity check: " + check};
    }
    bool unmarked = false;
    if (!error) {
        error = CheckOwner(unmarked);
    }
    bool missing = false;
    if (!error) {
        error = CheckSchema(missing);
    }
    std::string journal;
    if (!error) {
        journal = QueryText("PRAGMA journal_mode=WAL", error);
    }
    const std::string pragmas[] = {"PRAGMA synchronous=FULL",
                                   "PRAGMA wal_autocheckpoint=" + std::to_string(WAL_CHECKPOINT_PAGES),
                                   "PRAGMA journal_size_limit=" + std::to_string(WAL_SIZE_LIMIT_BYTES)};
    for (const std::string& pragma : pragmas) {
        if (!error) {
            QueryText(pragma.c_str(), error);
        }
    }
    const std::string mark = "PRAGMA application_id=" + std::to_string(APPLICATION_ID);
    if (!error && (missing || unmarked)) {
        const std::string create =
            "BEGIN IMMEDIATE; " +
            std::string(missing ? "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); " : "") + mark +
            "; COMMIT";
        if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = LastError();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // The table the schema's name column lacked exists after all: the
            // schema contradicts itself, which is damage, not a passing fault.
            if (error.code == SQLITE_ERROR) {
                error.code = SQLITE_CORRUPT;
            }
        }
    }
    if (!error) {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&set, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (const auto& [statement, sql] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
                error = LastError();
                break;
            }
        }
    }
    if (error) {
        Close();
        return error;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (!announce) {
        return error;
    }
    if (journal != "wal") {
        // Still durable with a rollback journal and full sync, only slower.
        Log::Write("storage: " + file + " runs without a WAL journal (journal mode '" + journal + "')");
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        Log::Write("storage: " + file + " is read-only; changes are kept in memory until it can be written");
    }
    return error;
}

OpenError SettingsStore::Impl::Load(std::map<std::string, Value>& into) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        return LastError();
    }
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(statement, 0);
        Value value;
        switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER:
            value.kind = Value::Kind::INT;
            value.integer = sqlite3_column_int64(statement, 1);
            break;
        case SQLITE_TEXT:
            value.kind = Value::Kind::TEXT;
            value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                              static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
            break;
        default:
            break;
        }
        if (key) {
            into[std::string(reinterpret_cast<const char*>(key),
                             static_cast<size_t>(sqlite3_column_bytes(statement, 0)))] = std::move(value);
        }
    }
    OpenError error;
    if (code != SQLITE_DONE) {
        error = LastError();
        into.clear();
    }
    sqlite3_finalize(statement);
    return error;
}

// The file this session could not read at start is tried again; once it
// reads, both progresses wait for the player's choice.
void SettingsStore::Impl::LookForUnreadProgress() {
    if (mayWrite || foundProgress || path.empty()) {
        return;
    }
    OpenError error = Open(path, false);
    if (!error) {
        error = Load(found);
    }
    Close();
    if (error) {
        return;
    }
    foundProgress = true;
    Log::Write("storage: " + path +
               " can be read now; its progress and this session's wait for the player's choice");
}

void SettingsStore::Impl::Keep(std::map<std::string, Value> kept, bool overwrite) {
    values = std::move(kept);
    found.clear();
    foundProgress = false;
    mayWrite = true;
    dirty.clear();
    // This session's values replace everything the file held; the file's
    // own values are written back as they were (Reconnect rewrites all).
    clearAll = overwrite;
    Log::Write(std::string("storage: kept ") +
               (overwrite ? "this session's progress" : "the saved progress") + " in " + path);
    Reconnect();
    Flush();
}

// Opens the file again after it could not be used. The session's values are
// what counts from here, so every one of them is written in the next commit.
bool SettingsStore::Impl::Reconnect() {
    if (!mayWrite) {
        return false;
    }
    std::error_code ignored;
    fs::create_directories(fs::path(path).parent_path(), ignored);
    OpenError error = Open(path, false);
    if (error) {
        CommitFailed(error.message);
        damaged = IsDamage(error.code);
        return false;
    }
    for (const auto& [key, value] : values) {
        if (value.kind != Value::Kind::OTHER) {
            dirty.insert(key);
        }
    }
    return true;
}

bool SettingsStore::Impl::Flush() {
    if (!HasPending()) {
        return true;
    }
    if (FileMoved()) {
        Log::Write("storage: " + path +
                   " was removed or moved while the game ran; this session's progress goes to a new one");
        ++outages;
        Close();
    }
    if (damaged) {
        std::string moveError;
        const std::string moved = SafeFile::MoveAside(path, moveError, COMPANION_SUFFIXES);
        Log::Write("storage: " + path + " fails on writes (damaged); " +
                   (moved.empty()
                        ? "cannot move it aside (" + moveError + ")"
                        : "moved it to " + moved + " and saving this session's progress to a fresh one"));
        damaged = false;
    }
    if (!db && !Reconnect()) {
        return false;
    }
    auto fail = [this] {
        OpenError error = LastError();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        CommitFailed(error.message);
        if (error.code == SQLITE_FULL) {
            // What the failed commits left in the WAL takes the space the next
            // one needs: fold it into the store and cut it back to nothing.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
        damaged = IsDamage(error.code);
        if (!KeepsConnection(error.code)) {
            Close();
        }
        return false;
    };
    auto run = [](sqlite3_stmt* statement) {
        StatementScope scope{statement};
        return sqlite3_step(statement) == SQLITE_DONE;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail();
    }
    if (clearAll && !run(removeAll)) {
        return fail();
    }
    for (const std::string& key : dirty) {
        auto found = values.find(key);
        sqlite3_stmt* statement = found == values.end() ? remove : set;
        BindText(statement, 1, key);
        if (found != values.end() && found->second.kind == Value::Kind::INT) {
            sqlite3_bind_int64(statement, 2, found->second.integer);
        } else if (found != values.end()) {
            BindText(statement, 2, found->second.text);
        }
        if (!run(statement)) {
            return fail();
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail();
    }
    dirty.clear();
    clearAll = false;
    if (onCommitted) {
        onCommitted();
    }
    if (writesFailing) {
        Log::Write("storage: " + path + " is usable again; this session's progress is saved");
        writesFailing = false;
    }
    return true;
}

SettingsStore::SettingsStore(const std::string& directory) : impl_(std::make_unique<Impl>()) {
    if (directory.empty()) {
        return;
    }
    impl_->path = (fs::path(directory) / FILE_NAME).string();
    const std::string memoryOnly = "progress is kept in memory and saved once the store is usable again";
    if (!EnsureDirectory(directory)) {
        Log::Write("storage: " + memoryOnly);
        impl_->BlockedAtStart();
        return;
    }

    const bool existed = Exists(impl_->path);
    OpenError error = impl_->Open(impl_->path, true, OPENING_BUSY_TIMEOUT_MS);
    if (!error) {
        error = impl_->Load(impl_->values);
    }
    if (!error) {
        return;
    }
    impl_->Close();
    if (!IsDamage(error.code)) {
        impl_->mayWrite = !existed;
        impl_->BlockedAtStart();
        Log::Write("storage: cannot use " + impl_->path + " now (" + error.message + "); left it in place; " +
                   (existed ? "this session's progress is kept in memory only" : memoryOnly));
        return;
    }

    std::string moveError;
    impl_->movedAside = SafeFile::MoveAside(impl_->path, moveError, COMPANION_SUFFIXES);
    if (!impl_->movedAside.empty()) {
        Log::Write("storage: " + impl_->path + " cannot be read (" + error.message + "); moved it to " +
                   impl_->movedAside + " and started a fresh store");
    } else {
        Log::Write("storage: " + impl_->path + " cannot be opened (" + error.message + ") nor moved aside (" +
                   moveError + ")");
    }

    error = impl_->Open(impl_->path, true);
    if (!error) {
        return;
    }
    impl_->Close();
    impl_->mayWrite = !impl_->movedAside.empty();
    impl_->BlockedAtStart();
    Log::Write("storage: cannot start a fresh store at " + impl_->path + " (" + error.message + "); " +
               memoryOnly);
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    return IntIn(impl_->values, key, fallback);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    impl_->values[key] = Value{.kind = Value::Kind::INT, .integer = value};
    impl_->Changed(key);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto found = impl_->values.find(key);
    if (found == impl_->values.end() || found->second.kind != Value::Kind::TEXT) {
        return fallback;
    }
    return found->second.text;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    impl_->values[key] = Value{.kind = Value::Kind::TEXT, .text = value};
    impl_->Changed(key);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return impl_->values.contains(key);
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (impl_->values.erase(key) > 0) {
        impl_->Changed(key);
    }
}

void SettingsStore::DeleteAll() {
    impl_->values.clear();
    impl_->dirty.clear();
    impl_->clearAll = !impl_->path.empty();
    impl_->Commit();
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    for (const auto& [key, value] : impl_->values) {
        if (value.kind != Value::Kind::OTHER) {
            entries.push_back({.key = key,
                               .isText = value.kind == Value::Kind::TEXT,
                               .integer = value.integer,
                               .text = value.text});
        }
    }
    return entries;
}

void SettingsStore::Restore(const std::vector<Entry>& entries) {
    impl_->values.clear();
    impl_->dirty.clear();
    impl_->clearAll = !impl_->path.empty();
    for (const Entry& entry : entries) {
        impl_->values[entry.key] = entry.isText ? Value{.kind = Value::Kind::TEXT, .text = entry.text}
                                                : Value{.kind = Value::Kind::INT, .integer = entry.integer};
        if (!impl_->path.empty()) {
            impl_->dirty.insert(entry.key);
        }
    }
    impl_->Commit();
}

void SettingsStore::BeginBatch() {
    ++impl_->batches;
}

void SettingsStore::EndBatch() {
    if (impl_->batches > 0 && --impl_->batches == 0 && impl_->HasPending()) {
        impl_->Commit();
    }
}

void SettingsStore::Update(double now) {
    if (!impl_->mayWrite && !impl_->foundProgress && now >= impl_->nextAttempt) {
        impl_->nextAttempt = now + RETRY_INTERVAL;
        impl_->LookForUnreadProgress();
        return;
    }
    if (!impl_->HasPending()) {
        return;
    }
    if (impl_->Blocked() && now < impl_->nextAttempt) {
        return;
    }
    impl_->nextAttempt = now + RETRY_INTERVAL;
    impl_->Flush();
}

void SettingsStore::SetCommittedHandler(std::function<void()> handler) {
    impl_->onCommitted = std::move(handler);
}

bool SettingsStore::Flush() {
    return impl_->Flush();
}

bool SettingsStore::SavingBlocked() const {
    return impl_->Blocked();
}

int SettingsStore::Outages() const {
    return impl_->outages;
}

void SettingsStore::WaitForUnreadStore(int waitMs) {
    Impl& impl = *impl_;
    if (impl.mayWrite || impl.foundProgress || impl.path.empty() || impl.HasPending()) {
        // Changes of this session meanwhile make it a choice (HasFoundProgress).
        return;
    }
    std::map<std::string, Value> read;
    OpenError error = impl.Open(impl.path, true, waitMs);
    if (!error) {
        error = impl.Load(read);
    }
    if (error) {
        impl.Close();
        return;
    }
    impl.values = std::move(read);
    impl.mayWrite = true;
    impl.writesFailing = false;
    Log::Write("storage: " + impl.path + " can be read after all; this session goes on from its progress");
}

bool SettingsStore::HasFoundProgress() const {
    return impl_->foundProgress;
}

int SettingsStore::GetFoundInt(const std::string& key, int fallback) const {
    return IntIn(impl_->found, key, fallback);
}

void SettingsStore::KeepFoundProgress() {
    if (impl_->foundProgress) {
        impl_->Keep(std::move(impl_->found), false);
    }
}

void SettingsStore::KeepSessionProgress() {
    if (impl_->foundProgress) {
        impl_->Keep(std::move(impl_->values), true);
    }
}

const std::string& SettingsStore::Path() const {
    return impl_->path;
}

SettingsStore::Durability SettingsStore::ReadDurability() const {
    OpenError error;
    Durability durability;
    durability.journalMode = impl_->QueryText("PRAGMA journal_mode", error);
    const std::string synchronous = impl_->QueryText("PRAGMA synchronous", error);
    const std::string busyTimeout = impl_->QueryText("PRAGMA busy_timeout", error);
    if (!error) {
        durability.synchronous = std::stoi(synchronous);
        durability.busyTimeoutMs = std::stoi(busyTimeout);
    }
    return durability;
}

const std::string& SettingsStore::MovedAsidePath() const {
    return impl_->movedAside;
}

} // namespace engine
