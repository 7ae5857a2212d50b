#pragma once

#include <string>

namespace engine {

// Says why the game cannot start in a box on the desktop, for a player who
// started it from a launcher and never sees stderr. Call it only where a
// display is named. Shows nothing with SDL_VIDEODRIVER naming an invisible
// driver, nor with FRUTTY_NO_MESSAGE_BOX set (scripts and tests, where a box
// would wait for a click that never comes). Returns once the player closed it.
class ErrorBox {
public:
    static void Show(const std::string& title, const std::string& sentence);
};

} // namespace engine
