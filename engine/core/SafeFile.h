#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>

namespace engine {

// Opens the files of the save folder (and files the player names) without
// the surprises a hostile folder holds: only regular files are opened, never
// a directory, a FIFO or a device, and no open waits for a FIFO's other end.
// A write never follows a symbolic link, so that a link planted in the save
// folder cannot turn the game's writes onto a file elsewhere; a read may
// follow one to a regular file.
class SafeFile {
public:
    enum class Links { FOLLOW, REFUSE };

    // The descriptor (close-on-exec, blocking again once it is known to be a
    // regular file), or -1 with `error` saying why in a few words that follow
    // "it" ("is a directory", "is a symbolic link", "cannot be opened (...)").
    static int Open(const std::string& path, int flags, Links links, std::string& error, mode_t mode = 0644);

    // The whole file, or nothing (with `error`) when it cannot be opened as a
    // regular file, cannot be read or holds more than `maxBytes`.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error);

    // Renames `path`, and beside it each of `companions` (suffixes of files
    // that belong to it), to `<path>.broken-<UTC stamp>[-n]`, keeping each
    // companion's suffix last. Never deletes. The new path, or empty (with
    // `error`) when `path` could not be moved.
    static std::string MoveAside(const std::string& path, std::string& error,
                                 std::span<const char* const> companions = {});
};

} // namespace engine
