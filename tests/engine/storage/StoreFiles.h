#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Small helpers for the storage tests: a raw SQLite connection to look at what
// the store wrote, and byte-level file access for fixtures (only ever used while
// no store has the file open).
namespace storage_test {

class RawDb {
public:
    explicit RawDb(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs statements that return nothing; the SQLite result code.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // First column of the first row as text, with `text` bound to ?1 when given;
    // "<error: ...>" when the statement fails and "<none>" when there is no row.
    std::string Text(const std::string& sql, const std::string* text = nullptr) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return "<error: " + std::string(sqlite3_errmsg(db_)) + ">";
        }
        if (text) {
            sqlite3_bind_text64(statement, 1, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        std::string result;
        int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            result = value ? reinterpret_cast<const char*>(value) : "<null>";
        } else if (code == SQLITE_DONE) {
            result = "<none>";
        } else {
            result = "<error: " + std::string(sqlite3_errmsg(db_)) + ">";
        }
        sqlite3_finalize(statement);
        return result;
    }

    std::string TypeOf(const std::string& key) {
        return Text("SELECT typeof(value) FROM prefs WHERE key = ?1", &key);
    }

private:
    sqlite3* db_ = nullptr;
};

// Another program holding the store: no connection reads or writes it until
// the one returned goes (locking_mode EXCLUSIVE keeps even readers off a WAL store).
inline std::unique_ptr<RawDb> HoldExclusively(const std::string& path) {
    auto holder = std::make_unique<RawDb>(path);
    holder->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    return holder;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace storage_test
