#pragma once

#include <string>

namespace engine {

// The files that ship beside the game binary: `<prefix>/share/frutty-duel`
// for a binary at `<prefix>/bin/frutty-duel`. Found from the running binary's
// own path, never from the current directory or a prefix fixed at build time,
// so an installed copy, a moved copy and the build tree (build/bin beside
// build/share) all find theirs wherever they are started from.
class GameFiles {
public:
    static constexpr const char* FOLDER_NAME = "frutty-duel";

    // The folder, looked up once per run; empty when the binary has none
    // beside it (a test binary built elsewhere, a copy without its share folder).
    static const std::string& Folder();
    // The full path of `relative` inside Folder(), or empty when it is not there.
    static std::string Find(const std::string& relative);
};

} // namespace engine
