#pragma once

#include <string>

namespace engine {

// The per-user save folder of the game: `$XDG_DATA_HOME/frutty-duel` when that
// variable is set, non-empty and absolute (an empty or relative value is ignored,
// as the XDG rules say), else `$HOME/.local/share/frutty-duel`, else
// `frutty-duel-data` in the current directory. Only computes the path; nothing is
// created.
std::string DefaultDataDirectory();

// The per-user folder of what the game keeps about its runs rather than the
// player's progress (its log, its flight recordings, its window's place):
// `$XDG_STATE_HOME/frutty-duel` under the same rules, else
// `$HOME/.local/state/frutty-duel`, else the default data directory.
std::string DefaultStateDirectory();

// The per-user cache folder of the game, by the same rules:
// `$XDG_CACHE_HOME/frutty-duel`, else `$HOME/.cache/frutty-duel`; empty when
// neither is usable (nothing is cached then).
std::string DefaultCacheDirectory();

// Creates `path` and its missing parents. True when it exists as a directory
// afterwards; on failure logs one line with the reason and returns false.
bool EnsureDirectory(const std::string& path);

} // namespace engine
