#pragma once

#include <string>

// Says why the game cannot start, on stderr as "frutty-duel: SENTENCE" (with
// `hint` on a line of its own after it) and, for a windowed run, in a box on
// the desktop as well. Returns `exitCode`, for the caller to exit with.
int ReportStartupError(const std::string& sentence, bool windowed, const std::string& hint = {},
                       int exitCode = 1);
