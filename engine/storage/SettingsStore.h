#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The player's persistent key-value settings: integers and texts by key
// (SQLite, WAL journal, full sync). Every value is also held in memory, so
// reads never touch the disk and never wait. Each change is committed at once
// when the disk allows; when it does not (another process holds a write lock,
// the disk is full or failing, the folder is read-only) the change is kept,
// the log says so once, and Update() retries until everything is on disk.
// Only a file that is truly not a readable store of ours (not a database,
// malformed, a table of the wrong shape, another program's database, a store
// whose writes report damage) is moved aside, never deleted, and a fresh one
// started; a store that vanishes while the game runs is made again; I/O and permission errors leave the file
// where it is and this session plays on in memory. Never throws.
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
    // value and its type, and is on disk when the call returns unless
    // SavingBlocked() says otherwise or a batch is open.
    int GetInt(const std::string& key, int fallback) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& fallback) const;
    void SetString(const std::string& key, const std::string& value);
    // True for a key holding either type.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // One stored integer or text, as a snapshot of the progress holds it.
    struct Entry {
        std::string key;
        bool isText = false;
        int64_t integer = 0;
        std::string text;
        bool operator==(const Entry&) const = default;
    };
    // Every integer and text value, in key order. Values of other types (which
    // the game never writes) are left out.
    std::vector<Entry> Entries() const;
    // Replaces everything with `entries`, committed in one transaction.
    void Restore(const std::vector<Entry>& entries);

    // Changes made between these two are committed together when the
    // outermost batch ends: one transaction and one sync instead of one each,
    // and never half of them. The game batches each frame, so that what a
    // frame changes (coins and the frutty they bought) reaches the disk at once.
    void BeginBatch();
    void EndBatch();

    // Call once a frame with the game's clock (seconds): retries the changes
    // not yet on disk, at most one attempt a second of that clock, each
    // bounded by the busy timeout (a few milliseconds). The game clock, not
    // the wall's, so that a replay retries on the same frames.
    void Update(double now);
    // Tries to commit every pending change now; true when nothing is left unsaved.
    bool Flush();
    // True while changes of this session cannot reach the disk (the store
    // runs in memory for a save folder, or a commit keeps failing), which the
    // game tells the player. False for a store that is in memory by choice.
    bool SavingBlocked() const;
    // How many times saving stopped in this session, counting a store that
    // vanished under the game (its folder removed) even though the next
    // commit saved everything to a new one at once: each is worth telling
    // the player.
    int Outages() const;

    // Waits up to `waitMs` more for a store that could not be read at start
    // because another program held it; when it reads and this session has
    // changed nothing yet, the store goes on as if it had opened at once.
    // The game calls it while its loading screen shows.
    void WaitForUnreadStore(int waitMs);
    // A store that could not be read at start (another program held it past
    // the waits, an I/O error) is never written over; Update() tries to read
    // it again, and once it reads, this is true: the progress found there
    // and this session's are both kept, neither saved, until the player
    // chooses one of them.
    bool HasFoundProgress() const;
    // A value of the progress found, as GetInt reads this session's.
    int GetFoundInt(const std::string& key, int fallback) const;
    // The found progress replaces this session's values, or this session's
    // replace the file's; either is saved at once, and saving goes on as usual.
    void KeepFoundProgress();
    void KeepSessionProgress();

    // Called after every commit that reached the file: a platform whose files
    // last only once it is told to keep them (the browser's) does so then.
    void SetCommittedHandler(std::function<void()> handler);

    // Path of the database file, empty for an in-memory store.
    const std::string& Path() const;
    // Where the unreadable store of this start was moved
    // (`progress.db.broken-<UTC stamp>[-n]`, its -wal/-shm beside it under the
    // same name), empty when it opened cleanly.
    const std::string& MovedAsidePath() const;

    // The open connection's safeguards as SQLite reports them, so that a
    // weakened setting cannot pass unnoticed: journal mode ("wal" on disk),
    // synchronous level (2 is FULL) and busy timeout. Empty values while no
    // connection is open.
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
