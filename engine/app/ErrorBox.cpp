#include "engine/app/ErrorBox.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

namespace engine {

void ErrorBox::Show(const std::string& title, const std::string& sentence) {
    if (const char* off = std::getenv("FRUTTY_NO_MESSAGE_BOX"); off && *off) {
        return;
    }
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        return;
    }
    // Fails by itself, and quietly, where no server answers.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), sentence.c_str(), nullptr);
}

} // namespace engine
