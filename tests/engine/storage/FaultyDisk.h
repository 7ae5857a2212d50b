#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// A disk with faults on demand, for the storage tests: while it exists it is
// SQLite's default file system, passing everything to the real one except
// writes to files in one folder, which it can refuse as a full disk does
// (once the folder's files would pass a size) or fail with a given code.
namespace storage_test {

// What the disk is told to do; one disk at a time.
struct FaultyDiskState {
    std::string folder;
    uintmax_t limit = UINTMAX_MAX;
    int failCode = SQLITE_OK;
    int failures = 0;
};

class FaultyDisk {
public:
    FaultyDisk() {
        state_ = FaultyDiskState{};
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() { sqlite3_vfs_unregister(&vfs_); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // The files of `folder` may hold `bytes` in all; a write past that fails with SQLITE_FULL.
    void LimitTo(const std::string& folder, uintmax_t bytes) {
        state_.folder = folder;
        state_.limit = bytes;
    }
    void Unlimited() { state_.limit = UINTMAX_MAX; }
    // The next `count` writes to files of `folder` fail with `code`.
    void FailWrites(const std::string& folder, int code, int count) {
        state_.folder = folder;
        state_.failCode = code;
        state_.failures = count;
    }
    static uintmax_t FolderBytes(const std::string& folder) {
        uintmax_t total = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file(error)) {
                total += entry.file_size(error);
            }
        }
        return total;
    }

private:
    // The real file follows this one in the memory SQLite gives.
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;
        std::string* folder; // where the file is, for the faults that come later
        bool Watched() const {
            std::error_code error;
            return !state_.folder.empty() &&
                   *folder == std::filesystem::weakly_canonical(state_.folder, error).string();
        }
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        File* shim = Of(file);
        shim->base.pMethods = nullptr;
        const int code = real->xOpen(real, name, shim->Real(), flags, outFlags);
        if (code != SQLITE_OK || !shim->Real()->pMethods) {
            return code;
        }
        shim->folder = new std::string(name ? std::filesystem::path(name).parent_path().string() : "");
        shim->methods = *shim->Real()->pMethods;
        shim->methods.xClose = [](sqlite3_file* f) {
            delete Of(f)->folder;
            return Of(f)->Real()->pMethods->xClose(Of(f)->Real());
        };
        shim->methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), data, amount, offset);
        };
        shim->methods.xWrite = Write;
        shim->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
        };
        shim->methods.xSync = [](sqlite3_file* f, int syncFlags) {
            return Of(f)->Real()->pMethods->xSync(Of(f)->Real(), syncFlags);
        };
        shim->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size);
        };
        shim->methods.xLock = [](sqlite3_file* f, int lock) {
            return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), lock);
        };
        shim->methods.xUnlock = [](sqlite3_file* f, int lock) {
            return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), lock);
        };
        shim->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
        };
        shim->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
        };
        shim->methods.xSectorSize = [](sqlite3_file* f) {
            return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real());
        };
        shim->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
        };
        shim->methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), region, size, extend, out);
        };
        shim->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
            return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, lockFlags);
        };
        shim->methods.xShmBarrier = [](sqlite3_file* f) {
            Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real());
        };
        shim->methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), remove);
        };
        // Memory-mapped reads would bypass the reads above; none are needed.
        shim->methods.iVersion = 2;
        shim->methods.xFetch = nullptr;
        shim->methods.xUnfetch = nullptr;
        shim->base.pMethods = &shim->methods;
        return SQLITE_OK;
    }

    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        File* shim = Of(f);
        const bool watched = shim->Watched();
        if (watched && state_.failures > 0) {
            --state_.failures;
            return state_.failCode;
        }
        if (watched && state_.limit != UINTMAX_MAX) {
            sqlite3_int64 size = 0;
            shim->Real()->pMethods->xFileSize(shim->Real(), &size);
            const sqlite3_int64 growth = offset + amount > size ? offset + amount - size : 0;
            if (FolderBytes(state_.folder) + static_cast<uintmax_t>(growth) > state_.limit) {
                return SQLITE_FULL;
            }
        }
        return shim->Real()->pMethods->xWrite(shim->Real(), data, amount, offset);
    }

    static inline FaultyDiskState state_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

} // namespace storage_test
