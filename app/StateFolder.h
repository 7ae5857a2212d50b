#pragma once

#include <string>

// The folder of what the game keeps about its runs rather than the player's
// progress: the log, the flight recordings and the window's place.
class StateFolder {
public:
    // Beside the progress when a save folder is given (a test's or a
    // replay's temporary one, which must keep a run away from the player's
    // files), else the per-user state folder.
    static std::string Choose(const std::string& givenDataDirectory);
    // Moves the log and the flight recordings that an older version kept in
    // the save folder over, unless the state folder has its own already.
    static void MoveOldFiles(const std::string& dataDirectory, const std::string& stateDirectory);
};
