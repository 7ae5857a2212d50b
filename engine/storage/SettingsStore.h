#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

// The player's persistent key-value settings: integers and texts by key,
// written to disk immediately on every set (SQLite, WAL journal, full sync).
// A store file that cannot be opened or read is moved aside, never deleted,
// and a fresh one is started; the log says so. A store that is only locked by
// another instance is left alone and this session runs on an in-memory store.
// Runtime errors (e.g. a full disk) log one line and the call carries on:
// getters return their fallback, setters drop the value. Never throws.
class SettingsStore {
public:
    // Opens (or creates) `<directory>/progress.db`; the directory is created if missing.
    // An empty directory gives an in-memory store (tests, and the fallback when
    // even a fresh file cannot be created).
    explicit SettingsStore(const std::string& directory);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Values are typed: GetInt on a key holding a text (or GetString on an
    // integer) returns the fallback, as does a missing key. Each set replaces the
    // value and its type, and is on disk when the call returns.
    int GetInt(const std::string& key, int fallback) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& fallback) const;
    void SetString(const std::string& key, const std::string& value);
    // True for a key holding either type.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Path of the database file, empty for an in-memory store.
    const std::string& Path() const;
    // Where the unreadable store of this start was moved
    // (`progress.db.broken-<UTC stamp>[-n]`, its -wal/-shm beside it under the
    // same name), empty when it opened cleanly.
    const std::string& MovedAsidePath() const;

    // The open connection's safeguards as SQLite reports them, so that a
    // weakened setting cannot pass unnoticed: journal mode ("wal" on disk),
    // synchronous level (2 is FULL) and busy timeout.
    struct Durability {
        std::string journalMode;
        int synchronous = -1;
        int busyTimeoutMs = -1;
    };
    Durability ReadDurability() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
