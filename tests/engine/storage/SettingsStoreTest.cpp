#include "engine/storage/SettingsStore.h"

#include "tests/engine/storage/FaultyDisk.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using storage_test::RawDb;
using testing_support::LogCapture;
using testing_support::TempDir;

// No case below stores this number or the text after it, so getting one back proves that the
// getter fell back.
constexpr int FALLBACK_INT = -777;
const std::string FALLBACK_TEXT = "<fallback>";

// The same count and seed give the same bytes again, so a test can rebuild the expected contents
// later instead of keeping a copy.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

TEST(SettingsStoreTest, ValuesKeepTheirTypeAndTheOtherGetterFallsBack) {
    struct Case {
        std::string key;
        std::variant<int, std::string> value;
        const char* sqliteType;
    };
    // The value's type picks the setter and the getter that must succeed. The embedded nul needs
    // the explicit length 3: built from the literal alone, the string would stop after "a" and
    // test nothing. The last key holds a quote and a semicolon, which would break a statement that
    // pasted keys into its SQL.
    const std::vector<Case> cases = {
        {"zero", 0, "integer"},
        {"negative", -1, "integer"},
        {"min", INT_MIN, "integer"},
        {"max", INT_MAX, "integer"},
        {"empty text", std::string(), "text"},
        {"digits as text", std::string("42"), "text"},
        {"utf-8", std::string("Frutti\xc3\xa8 \xf0\x9f\x8d\x85"), "text"},
        {"embedded nul", std::string("a\0b", 3), "text"},
        {"it's; DROP TABLE prefs; --", std::string("quoted key"), "text"},
    };

    TempDir dir;
    SettingsStore store(dir.Path());
    for (const Case& c : cases) {
        if (const int* number = std::get_if<int>(&c.value)) {
            store.SetInt(c.key, *number);
        } else {
            store.SetString(c.key, std::get<std::string>(c.value));
        }
    }

    // This second connection sees committed rows while the store is still open, so it checks the
    // file and not the store's memory.
    RawDb raw(store.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_EQ(raw.TypeOf(c.key), c.sqliteType);
        if (const int* number = std::get_if<int>(&c.value)) {
            EXPECT_EQ(store.GetInt(c.key, FALLBACK_INT), *number);
            // The wrong getter must not convert: -1 is not read as "-1", and in the branch below
            // the text "42" is not read as 42.
            EXPECT_EQ(store.GetString(c.key, FALLBACK_TEXT), FALLBACK_TEXT);
        } else {
            EXPECT_EQ(store.GetString(c.key, FALLBACK_TEXT), std::get<std::string>(c.value));
            EXPECT_EQ(store.GetInt(c.key, FALLBACK_INT), FALLBACK_INT);
        }
    }
    // One row per case, so no key was cut short or merged with another, and the failed reads added
    // no rows.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), std::to_string(cases.size()));
}

TEST(SettingsStoreTest, MissingKeysGiveFallbacksAndASetReplacesTheType) {
    SettingsStore store("");
    EXPECT_EQ(store.Path(), "");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 5), 5);
    EXPECT_EQ(store.GetString("coins", "none"), "none");

    store.SetInt("coins", 10);
    store.SetString("coins", "ten");
    // The text replaced the number under the same key, so the integer getter gives its fallback 5,
    // not the old 10. The second half checks the change back from text to integer.
    EXPECT_EQ(store.GetInt("coins", 5), 5);
    EXPECT_EQ(store.GetString("coins", "none"), "ten");
    store.SetInt("coins", 11);
    EXPECT_EQ(store.GetInt("coins", 5), 11);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
}

TEST(SettingsStoreTest, WritesAndDeletesPersistAcrossReopen) {
    TempDir dir;
    // Two levels that the test does not create itself, so the store has to make the missing
    // folders.
    const std::string directory = dir.File("nested/save");
    {
        SettingsStore store(directory);
        EXPECT_EQ(store.Path(), directory + "/progress.db");
        store.SetInt("coins", 120);
        store.SetString("name", "Kiwi");
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");
        // Deleting an absent key must do no harm: the reopened store below still finds the other
        // values.
        store.DeleteKey("never set");
    }
    {
        SettingsStore store(directory);
        EXPECT_EQ(store.MovedAsidePath(), "");
        EXPECT_EQ(store.GetInt("coins", 0), 120);
        EXPECT_EQ(store.GetString("name", ""), "Kiwi");
        EXPECT_FALSE(store.HasKey("deleted"));
        // WAL mode is recorded in the database file, so a separate connection reports it too. The
        // other two durability settings belong to a connection and have to be asked of the store
        // itself.
        EXPECT_EQ(RawDb(store.Path()).Text("PRAGMA journal_mode"), "wal");
        // A crash or a power cut must not lose a commit, and a second instance
        // must wait for the lock rather than fail at once.
        const SettingsStore::Durability durability = store.ReadDurability();
        EXPECT_EQ(durability.journalMode, "wal");
        EXPECT_EQ(durability.synchronous, 2) << "synchronous must be FULL";
        EXPECT_GT(durability.busyTimeoutMs, 0);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("coins"));
    }
    // A third open shows that the delete-all was saved, and the set after it that the table still
    // takes new rows.
    SettingsStore store(directory);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("name"));
    store.SetInt("after delete all", 3);
    EXPECT_EQ(store.GetInt("after delete all", 0), 3);
}

// A frame's changes (the coins paid and the frutty bought) reach the file
// together when its batch ends, never half of them.
TEST(SettingsStoreTest, ABatchCommitsItsChangesTogetherWhenTheOutermostEnds) {
    TempDir dir;
    SettingsStore store(dir.Path());
    store.SetInt("coins", 300);
    RawDb other(store.Path());
    auto stored = [&other](const std::string& key) {
        return other.Text("SELECT value FROM prefs WHERE key = ?1", &key);
    };

    store.BeginBatch();
    store.SetInt("coins", 50);
    store.BeginBatch();
    store.SetString("owned", "APPLE,KIWI");
    store.EndBatch();
    EXPECT_EQ(store.GetInt("coins", 0), 50) << "reads see the batch at once";
    EXPECT_EQ(stored("coins"), "300") << "the inner batch's end commits nothing";
    EXPECT_EQ(stored("owned"), "<none>");
    store.EndBatch();

    EXPECT_EQ(stored("coins"), "50");
    EXPECT_EQ(stored("owned"), "APPLE,KIWI");
    // One end more than there were begins. If it drove the nesting depth below zero, a later
    // change or batch could be left uncommitted.
    store.EndBatch();
    store.SetInt("coins", 40);
    EXPECT_EQ(stored("coins"), "40") << "an unmatched end leaves later changes committed at once";
}

// Another process holding the write lock must cost a frame no more than the
// short busy timeout: the change stays readable, waits, and lands in order
// (the delete-all before the sets after it) once the lock is gone.
TEST(SettingsStoreTest, ChangesMadeUnderAForeignLockAreKeptAndCommittedInOrder) {
    TempDir dir;
    SettingsStore store(dir.Path());
    store.SetInt("coins", 1);
    store.SetString("gone", "x");
    EXPECT_LE(store.ReadDurability().busyTimeoutMs, 10);

    RawDb other(store.Path());
    // Takes the write lock at once, without writing anything. In WAL mode readers carry on, which
    // is why a second store can still read the old value 1 further down.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    LogCapture log;
    store.SetInt("coins", 2);
    EXPECT_TRUE(store.SavingBlocked());
    store.DeleteKey("gone");
    // The order matters here: were the delete-all applied after the sets that follow, coins and
    // name would be missing from the reopened store.
    store.DeleteAll();
    store.SetInt("coins", 3);
    store.SetString("name", "Fig");
    store.Update(0.0);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("coins", 0), 3);
    EXPECT_EQ(SettingsStore(dir.Path()).GetInt("coins", 0), 1) << "nothing reached the file under the lock";

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.SavingBlocked());
    SettingsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("coins", 0), 3);
    EXPECT_EQ(reopened.GetString("name", ""), "Fig");
    EXPECT_FALSE(reopened.HasKey("gone"));
    // Five changes, an update and a flush met the lock, yet they share one line. The two extra
    // stores opened during the capture must log nothing either.
    EXPECT_EQ(log.Lines().size(), 2u) << "one line when saving stops, one when it resumes";
}

// Faults that say nothing about the file leave it in place with every value,
// and this session's progress never overwrites progress it could not read.
TEST(SettingsStoreTest, ATransientFaultAtStartLeavesTheStoreInPlace) {
    TempDir dir;
    // The temporary store closes at the end of this statement. SQLite then folds the WAL into the
    // main file and removes it, so the bytes read next hold the value and the "-wal" name is free.
    SettingsStore(dir.Path()).SetInt("coins", 40);
    const std::string file = dir.File("progress.db");
    const std::string original = storage_test::ReadBytes(file);
    // A directory where SQLite expects its write-ahead log makes opening fail although the
    // database file itself is sound.
    fs::create_directory(file + "-wal");

    LogCapture log;
    {
        SettingsStore store(dir.Path());
        EXPECT_EQ(store.MovedAsidePath(), "");
        EXPECT_TRUE(store.SavingBlocked());
        store.SetInt("coins", 1);
        EXPECT_EQ(store.GetInt("coins", 0), 1);
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_TRUE(log.Contains("left it in place"));
    EXPECT_TRUE(storage_test::ReadBytes(file) == original);
    fs::remove(file + "-wal");
    // With the obstacle gone the old 40 is back. The 1 set while saving was blocked ended with its
    // session and did not replace it.
    SettingsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("coins", 0), 40);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
    }
}

TEST(SettingsStoreTest, ZeroLengthFileIsAnEmptyStore) {
    TempDir dir;
    // SQLite takes a zero-length file for a new, empty database, so this must count neither as
    // damage nor as a reason to log.
    storage_test::WriteBytes(dir.File("progress.db"), "");
    LogCapture log;
    {
        SettingsStore store(dir.Path());
        EXPECT_EQ(store.MovedAsidePath(), "");
        EXPECT_FALSE(store.HasKey("coins"));
        store.SetInt("coins", 4);
    }
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_EQ(SettingsStore(dir.Path()).GetInt("coins", 0), 4);
}

// Everything the store cannot read is renamed with its companions, the log
// names both paths, and the fresh store that replaces it works and lasts.
TEST(SettingsStoreTest, UnreadableStoreIsMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const std::string& file) { storage_test::WriteBytes(file, RandomBytes(8192, 1)); }},
        {"other columns",
         [](const std::string& file) {
             RawDb(file).Exec("CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT, score REAL);"
                              "INSERT INTO prefs(name, score) VALUES('x', 1.5)");
         }},
        {"typed value column",
         [](const std::string& file) {
             RawDb(file).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                              "INSERT INTO prefs VALUES('coins', '7')");
         }},
        {"prefs is a view",
         [](const std::string& file) {
             RawDb(file).Exec("CREATE VIEW prefs AS SELECT 1 AS key, 2 AS value");
         }},
        {"another program's database",
         [](const std::string& file) {
             RawDb(file).Exec(
                 "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
         }},
        {"our table beside another program's",
         [](const std::string& file) {
             RawDb(file).Exec(
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE notes(text TEXT)");
         }},
        {"another application's mark",
         [](const std::string& file) {
             RawDb(file).Exec(
                 "PRAGMA application_id = 1234; CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
         }},
        // A damaged schema name: the table is there under a name the schema does not show.
        {"a schema that contradicts itself",
         [](const std::string& file) {
             SettingsStore(std::filesystem::path(file).parent_path().string()).SetInt("coins", 3);
             RawDb(file).Exec("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET name = 'prefz' WHERE "
                              "name = 'prefs'");
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.File("progress.db");
        c.make(file);
        const std::string original = storage_test::ReadBytes(file);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        std::string moved;
        {
            SettingsStore store(dir.Path());
            moved = store.MovedAsidePath();
            const std::string prefix = file + ".broken-";
            EXPECT_TRUE(moved.starts_with(prefix) &&
                        std::regex_match(moved.substr(prefix.size()), std::regex("[0-9]{8}T[0-9]{6}Z")))
                << moved;
            EXPECT_EQ(store.Path(), file);
            EXPECT_FALSE(store.HasKey("coins"));
            store.SetInt("coins", 9);
            EXPECT_EQ(store.GetInt("coins", 0), 9);
        }
        EXPECT_TRUE(storage_test::ReadBytes(moved) == original);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file + " "), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(moved), std::string::npos) << log.Lines()[0];

        SettingsStore reopened(dir.Path());
        EXPECT_EQ(reopened.MovedAsidePath(), "");
        EXPECT_EQ(reopened.GetInt("coins", 0), 9);
    }
}

TEST(SettingsStoreTest, CompanionsMoveWithTheStoreUnderUniqueNames) {
    TempDir dir;
    const std::string file = dir.File("progress.db");
    // Seed 1 fills the three files from seeds 1, 101 and 201, seed 2 from 2, 102 and 202, so no
    // two files share contents and a mix-up between rounds or companions shows.
    auto breakStore = [&](unsigned seed) {
        storage_test::WriteBytes(file, RandomBytes(4096, seed));
        storage_test::WriteBytes(file + "-wal", RandomBytes(1000, seed + 100));
        storage_test::WriteBytes(file + "-shm", RandomBytes(1000, seed + 200));
    };

    LogCapture log;
    std::vector<std::string> movedPaths;
    for (unsigned seed : {1u, 2u, 3u}) {
        breakStore(seed);
        // Lives for one pass of the loop, so it is closed before the next round overwrites the
        // fresh file it created.
        SettingsStore store(dir.Path());
        movedPaths.push_back(store.MovedAsidePath());
        store.SetInt("round", static_cast<int>(seed));
    }

    // Three breaks within a second or two: no name may be reused, and each
    // companion keeps SQLite's suffix after its own moved file.
    for (size_t i = 0; i < movedPaths.size(); ++i) {
        SCOPED_TRACE(movedPaths[i]);
        unsigned seed = static_cast<unsigned>(i + 1);
        EXPECT_TRUE(storage_test::ReadBytes(movedPaths[i]) == RandomBytes(4096, seed));
        EXPECT_TRUE(storage_test::ReadBytes(movedPaths[i] + "-wal") == RandomBytes(1000, seed + 100));
        // The -shm file is only an index SQLite rebuilds from the WAL on every
        // open, so it travels along but its bytes need not survive.
        EXPECT_TRUE(fs::exists(movedPaths[i] + "-shm"));
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(movedPaths[i], movedPaths[j]);
        }
    }
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(SettingsStore(dir.Path()).GetInt("round", 0), 3);
}

// A save folder that cannot be made runs in memory, says so, and writes the
// whole session once the folder can be made after all.
TEST(SettingsStoreTest, AnUnwritableFolderKeepsProgressInMemoryUntilItCanBeWritten) {
    TempDir dir;
    // A regular file under the folder's name makes creating the folder fail until the file is
    // removed.
    storage_test::WriteBytes(dir.File("blocker"), "a file where the save folder should go");
    LogCapture log;
    SettingsStore store(dir.File("blocker"));
    EXPECT_TRUE(log.Contains(dir.File("blocker")));
    EXPECT_TRUE(store.SavingBlocked());
    store.SetString("name", "Lime");
    store.SetInt("coins", 7);
    // The deletion happens while nothing can be written, so the later flush must leave coins out
    // as well as write name.
    store.DeleteKey("coins");
    EXPECT_EQ(store.GetString("name", ""), "Lime");
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(storage_test::ReadBytes(dir.File("blocker")) == "a file where the save folder should go");

    fs::remove(dir.File("blocker"));
    // The flush itself has to try the folder again; the store is not rebuilt in between.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.SavingBlocked());
    SettingsStore reopened(dir.File("blocker"));
    EXPECT_EQ(reopened.GetString("name", ""), "Lime");
    EXPECT_FALSE(reopened.HasKey("coins"));
}

// A store whose file breaks under it (here its table vanishes) logs once,
// keeps serving the session's values, and rewrites them all when it reopens.
TEST(SettingsStoreTest, AStoreThatFailsUnderThePlayerRewritesEverythingOnReopen) {
    TempDir dir;
    SettingsStore store(dir.Path());
    store.SetInt("coins", 5);
    store.SetString("name", "Fig");
    // Drops the table behind the open store's back, through a connection that closes at once.
    ASSERT_EQ(RawDb(store.Path()).Exec("DROP TABLE prefs"), SQLITE_OK);

    LogCapture log;
    store.SetInt("level", 2);
    EXPECT_TRUE(store.SavingBlocked());
    EXPECT_EQ(store.GetInt("coins", 0), 5);
    EXPECT_EQ(store.GetString("name", ""), "Fig");
    // Saving just the failed change would lose coins and name, whose rows went with the table.
    // Success here means all three values were written to a new one.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log.Contains("cannot save"));
    SettingsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("coins", 0), 5);
    EXPECT_EQ(reopened.GetString("name", ""), "Fig");
    EXPECT_EQ(reopened.GetInt("level", 0), 2);
}

// A store of an earlier build (no mark, exactly our table) is ours: adopted
// with its values and marked, never moved aside.
TEST(SettingsStoreTest, AnUnmarkedStoreOfOursIsAdoptedAndMarked) {
    TempDir dir;
    RawDb(dir.File("progress.db"))
        .Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('coins', 66)");
    {
        SettingsStore store(dir.Path());
        EXPECT_EQ(store.MovedAsidePath(), "");
        EXPECT_EQ(store.GetInt("coins", 0), 66);
    }
    EXPECT_NE(RawDb(dir.File("progress.db")).Text("PRAGMA application_id"), "0");
}

// The WAL is folded back while the game runs, so a long session on a small
// disk never fills it with its own journal (SQLite's own threshold lets the
// WAL reach 4 MB first).
TEST(SettingsStoreTest, TheWalStaysSmallWhileTheGameRuns) {
    TempDir dir;
    storage_test::FaultyDisk disk;
    SettingsStore store(dir.Path());
    disk.LimitTo(dir.Path(), 1u << 20);
    for (int level = 0; level < 400; ++level) {
        store.SetString("throwable_data", RandomBytes(2000, static_cast<unsigned>(level)));
        store.SetInt("battle_count", level);
        ASSERT_FALSE(store.SavingBlocked()) << "level " << level;
    }
    EXPECT_LE(fs::file_size(dir.File("progress.db-wal")), 512u * 1024);
    EXPECT_EQ(SettingsStore(dir.Path()).GetInt("battle_count", 0), 399);
}

// A full disk blocks saving without losing anything; once there is space
// again, the next retry saves every change, whatever the failed commits left.
TEST(SettingsStoreTest, AFullDiskKeepsEveryChangeAndSavesThemOnceThereIsSpace) {
    TempDir dir;
    storage_test::FaultyDisk disk;
    SettingsStore store(dir.Path());
    store.SetInt("battle_count", 0);
    disk.LimitTo(dir.Path(), storage_test::FaultyDisk::FolderBytes(dir.Path()) + 4096);
    LogCapture log;
    double now = 0.0;
    for (int level = 1; level <= 60; ++level) {
        store.BeginBatch();
        store.SetInt("battle_count", level);
        store.SetString("level " + std::to_string(level), RandomBytes(1500, static_cast<unsigned>(level)));
        store.EndBatch();
        store.Update(now += 1.5);
    }
    EXPECT_TRUE(store.SavingBlocked());
    EXPECT_TRUE(log.Contains("cannot save"));

    disk.Unlimited();
    store.Update(now += 1.5);
    EXPECT_FALSE(store.SavingBlocked());
    SettingsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("battle_count", 0), 60);
    EXPECT_EQ(reopened.GetString("level 60", ""), RandomBytes(1500, 60));
}

// A store that reads well but reports damage when written is moved aside
// like one that does not read, and this session's progress (all that was
// read from it, and every change since) goes into a fresh one.
TEST(SettingsStoreTest, AStoreWhoseWritesReportDamageIsMovedAsideAndEverythingSaved) {
    TempDir dir;
    SettingsStore(dir.Path()).SetInt("coins", 66);
    storage_test::FaultyDisk disk;
    SettingsStore store(dir.Path());
    LogCapture log;
    disk.FailWrites(dir.Path(), SQLITE_CORRUPT, 1);
    store.SetInt("level", 4);
    EXPECT_TRUE(store.SavingBlocked());
    store.Update(1.0);
    EXPECT_FALSE(store.SavingBlocked());
    EXPECT_TRUE(log.Contains("fails on writes"));
    bool movedAside = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
        movedAside = movedAside || entry.path().filename().string().starts_with("progress.db.broken-");
    }
    EXPECT_TRUE(movedAside);
    SettingsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("coins", 0), 66);
    EXPECT_EQ(reopened.GetInt("level", 0), 4);
}

// The save folder removed while the game runs: the next commit notices that
// its file is gone, says so, makes the folder again and saves everything.
TEST(SettingsStoreTest, ARemovedSaveFolderIsMadeAgainWithEverythingInIt) {
    TempDir dir;
    const std::string folder = dir.File("save");
    SettingsStore store(folder);
    store.SetInt("coins", 66);
    store.SetString("name", "Fig");
    EXPECT_EQ(store.Outages(), 0);
    fs::remove_all(folder);

    LogCapture log;
    store.SetInt("level", 4);
    EXPECT_TRUE(log.Contains("was removed"));
    EXPECT_EQ(store.Outages(), 1) << "the player is told, though saving resumed at once";
    EXPECT_FALSE(store.SavingBlocked());
    SettingsStore reopened(folder);
    EXPECT_EQ(reopened.GetInt("coins", 0), 66);
    EXPECT_EQ(reopened.GetString("name", ""), "Fig");
    EXPECT_EQ(reopened.GetInt("level", 0), 4);
}

// Another program holding the store for a moment (a backup, an inspector)
// when the game starts: the game waits for it (while its loading screen
// shows) rather than play on without the progress.
TEST(SettingsStoreTest, AStoreHeldByAnotherProgramAtStartIsWaitedFor) {
    TempDir dir;
    SettingsStore(dir.Path()).SetInt("coins", 66);
    auto other = storage_test::HoldExclusively(dir.File("progress.db"));
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.reset();
    });
    SettingsStore store(dir.Path());
    store.WaitForUnreadStore(4000);
    release.join();
    EXPECT_EQ(store.GetInt("coins", 0), 66);
    EXPECT_FALSE(store.SavingBlocked());
    store.SetInt("coins", 70);
    EXPECT_EQ(SettingsStore(dir.Path()).GetInt("coins", 0), 70);
}

// SQLite gives the -wal and -shm files the store's mode, so a store that was
// read-only at start left them read-only after it became writable again.
// Run as a user other than root, for whom modes mean nothing.
TEST(SettingsStoreTest, AStoreReadOnlyAtStartSavesOnceItIsWritable) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(10);
        }
        const std::string folder = dir.File("save");
        SettingsStore(folder).SetInt("coins", 66);
        const std::string file = folder + "/progress.db";
        chmod(file.c_str(), 0444);
        {
            SettingsStore store(folder);
            store.SetInt("level", 4);
            if (!store.SavingBlocked()) {
                _exit(11);
            }
            chmod(file.c_str(), 0644);
            store.Update(1.0);
            if (store.SavingBlocked()) {
                _exit(12);
            }
        }
        SettingsStore reopened(folder);
        _exit(reopened.GetInt("coins", 0) == 66 && reopened.GetInt("level", 0) == 4 ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no other user, 11: not read-only, 12: still blocked, 13: lost";
}

// Held past the wait at start: the session runs on its own values and
// writes nothing; once the file reads, both are there until one is kept.
TEST(SettingsStoreTest, AStoreUnreadableAtStartIsFoundLaterAndKeptOnlyByChoice) {
    TempDir dir;
    {
        SettingsStore saved(dir.Path());
        saved.SetInt("coins", 66);
        saved.SetInt("only saved", 1);
    }
    auto other = storage_test::HoldExclusively(dir.File("progress.db"));
    LogCapture log;
    SettingsStore store(dir.Path());
    EXPECT_TRUE(store.SavingBlocked());
    store.SetInt("coins", 10);
    store.Update(1.0);
    EXPECT_FALSE(store.HasFoundProgress());

    other.reset();
    store.Update(2.0);
    ASSERT_TRUE(store.HasFoundProgress());
    EXPECT_EQ(store.GetFoundInt("coins", 0), 66);
    EXPECT_EQ(store.GetInt("coins", 0), 10);
    store.Update(3.0);
    EXPECT_EQ(RawDb(dir.File("progress.db")).Text("SELECT value FROM prefs WHERE key = 'coins'"), "66")
        << "nothing is written before the choice";

    store.KeepSessionProgress();
    EXPECT_FALSE(store.HasFoundProgress());
    EXPECT_FALSE(store.SavingBlocked());
    SettingsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("coins", 0), 10);
    EXPECT_FALSE(reopened.HasKey("only saved")) << "this session's progress replaces the file's whole";
}

} // namespace
