#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* FILE_NAME = "progress.db";
constexpr const char* IN_MEMORY = ":memory:";
constexpr int BUSY_TIMEOUT_MS = 5000;
// Files SQLite keeps beside the database. They only make sense with their own
// main file: a stale hot journal or WAL next to a fresh database would be
// replayed into it, so they move aside together.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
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

// Errors that say nothing about the file itself: another instance holds it
// locked, or the machine is out of memory or disk. Moving a good store aside for
// those would hide the player's progress from every later start.
bool IsTransient(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM || code == SQLITE_FULL;
}

} // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::string path;
    std::string movedAside;
    // Set once a runtime error of reads or of writes is logged, cleared by the
    // next success of the same kind: a full disk (writes fail, reads still work)
    // logs one line per outage instead of one per call.
    bool readsFailing = false;
    bool writesFailing = false;

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt** statement : {&get, &set, &has, &remove, &removeAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Opens and probes `file`; returns why it is unusable (no error when it is ready).
    OpenError Open(const std::string& file);

    OpenError LastError() const { return {sqlite3_extended_errcode(db) & 0xff, sqlite3_errmsg(db)}; }
    std::string QueryText(const char* sql, OpenError& error) const;
    OpenError CheckSchema(bool& missing);

    void Failed(bool& failing, const char* action, const std::string& key, int code) {
        if (failing) {
            return;
        }
        failing = true;
        std::string where = path.empty() ? std::string("the in-memory store") : path;
        Log::Write("storage: cannot " + std::string(action) + (key.empty() ? "" : " '" + key + "'") + " in " +
                   where + " (" + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) +
                   "); carrying on without it");
    }

    // Runs a statement that returns no rows (a write).
    void Write(sqlite3_stmt* statement, const char* action, const std::string& key) {
        if (!statement) {
            return;
        }
        int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) {
            writesFailing = false;
        } else {
            Failed(writesFailing, action, key, code);
        }
    }

    // Steps a lookup; true with the row current when the key exists.
    bool Find(sqlite3_stmt* statement, const std::string& key) {
        BindText(statement, 1, key);
        int code = sqlite3_step(statement);
        if (code == SQLITE_ROW || code == SQLITE_DONE) {
            readsFailing = false;
            return code == SQLITE_ROW;
        }
        Failed(readsFailing, "read", key, code);
        return false;
    }
};

std::string SettingsStore::Impl::QueryText(const char* sql, OpenError& error) const {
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

OpenError SettingsStore::Impl::Open(const std::string& file) {
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        OpenError error = db ? LastError() : OpenError{code & 0xff, sqlite3_errstr(code)};
        Close();
        return error;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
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
    bool missing = false;
    if (!error) {
        error = CheckSchema(missing);
    }
    std::string journal;
    if (!error) {
        journal = QueryText("PRAGMA journal_mode=WAL", error);
    }
    if (!error) {
        QueryText("PRAGMA synchronous=FULL", error);
    }
    if (!error && missing &&
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        error = LastError();
    }
    if (!error) {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT value FROM prefs WHERE key = ?1"},
            {&set, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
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
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (file != IN_MEMORY && journal != "wal") {
        // Still durable with a rollback journal and full sync, only slower.
        Log::Write("storage: " + file + " runs without a WAL journal (journal mode '" + journal + "')");
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        Log::Write("storage: " + file + " is read-only; settings changed this session will not be saved");
    }
    return error;
}

namespace {

// Renames the store and its companions to a free `<file>.broken-<UTC stamp>`
// name, keeping SQLite's companion suffixes last so the moved set still opens
// as one database. Returns the new main path, empty when nothing was moved.
std::string MoveAside(const fs::path& file, std::string& error) {
    if (!Exists(file)) {
        error = "there is no file to move";
        return {};
    }
    std::string base = file.string() + ".broken-" + UtcStamp();
    std::string target = base;
    for (int attempt = 2;; ++attempt) {
        bool taken = Exists(target);
        for (const char* suffix : COMPANION_SUFFIXES) {
            taken = taken || Exists(target + suffix);
        }
        if (!taken) {
            break;
        }
        target = base + "-" + std::to_string(attempt);
    }

    std::error_code code;
    fs::rename(file, target, code);
    if (code) {
        error = code.message();
        return {};
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        fs::path companion = file.string() + suffix;
        if (Exists(companion)) {
            fs::rename(companion, target + suffix, code);
            if (code) {
                Log::Write("storage: cannot move " + companion.string() + " aside (" + code.message() + ")");
            }
        }
    }
    return target;
}

} // namespace

SettingsStore::SettingsStore(const std::string& directory) : impl_(std::make_unique<Impl>()) {
    const std::string memoryOnly =
        "settings are kept in memory only; this session's progress will not be saved";
    auto openInMemory = [this] {
        impl_->path.clear();
        if (OpenError error = impl_->Open(IN_MEMORY)) {
            Log::Write("storage: even an in-memory store failed (" + error.message +
                       "); settings are not kept");
        }
    };

    if (directory.empty()) {
        openInMemory();
        return;
    }
    if (!EnsureDirectory(directory)) {
        Log::Write("storage: " + memoryOnly);
        openInMemory();
        return;
    }

    impl_->path = (fs::path(directory) / FILE_NAME).string();
    OpenError error = impl_->Open(impl_->path);
    if (!error) {
        return;
    }
    if (IsTransient(error.code)) {
        Log::Write("storage: cannot use " + impl_->path + " now (" + error.message + "); left it in place; " +
                   memoryOnly);
        openInMemory();
        return;
    }

    std::string moveError;
    impl_->movedAside = MoveAside(impl_->path, moveError);
    if (!impl_->movedAside.empty()) {
        Log::Write("storage: " + impl_->path + " cannot be read (" + error.message + "); moved it to " +
                   impl_->movedAside + " and started a fresh store");
    } else {
        Log::Write("storage: " + impl_->path + " cannot be opened (" + error.message + ") nor moved aside (" +
                   moveError + ")");
    }

    error = impl_->Open(impl_->path);
    if (!error) {
        return;
    }
    Log::Write("storage: cannot start a fresh store at " + impl_->path + " (" + error.message + "); " +
               memoryOnly);
    openInMemory();
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    sqlite3_stmt* statement = impl_->get;
    if (!statement) {
        return fallback;
    }
    StatementScope scope{statement};
    if (!impl_->Find(statement, key) || sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return fallback;
    }
    sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    sqlite3_stmt* statement = impl_->set;
    if (!statement) {
        return;
    }
    StatementScope scope{statement};
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, value);
    impl_->Write(statement, "write", key);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    sqlite3_stmt* statement = impl_->get;
    if (!statement) {
        return fallback;
    }
    StatementScope scope{statement};
    if (!impl_->Find(statement, key) || sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
        return fallback;
    }
    const unsigned char* text = sqlite3_column_text(statement, 0);
    int size = sqlite3_column_bytes(statement, 0);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : fallback;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* statement = impl_->set;
    if (!statement) {
        return;
    }
    StatementScope scope{statement};
    BindText(statement, 1, key);
    BindText(statement, 2, value);
    impl_->Write(statement, "write", key);
}

bool SettingsStore::HasKey(const std::string& key) const {
    sqlite3_stmt* statement = impl_->has;
    if (!statement) {
        return false;
    }
    StatementScope scope{statement};
    return impl_->Find(statement, key);
}

void SettingsStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* statement = impl_->remove;
    if (!statement) {
        return;
    }
    StatementScope scope{statement};
    BindText(statement, 1, key);
    impl_->Write(statement, "delete", key);
}

void SettingsStore::DeleteAll() {
    sqlite3_stmt* statement = impl_->removeAll;
    if (!statement) {
        return;
    }
    StatementScope scope{statement};
    impl_->Write(statement, "delete all keys", "");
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
