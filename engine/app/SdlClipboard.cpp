#include "engine/app/SdlClipboard.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine {

std::string SdlClipboard::Read() {
    // SDL hands over a copy that is ours to free, empty rather than null on failure.
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void SdlClipboard::Write(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Write(std::string("app: cannot write the clipboard: ") + SDL_GetError());
    }
}

} // namespace engine
