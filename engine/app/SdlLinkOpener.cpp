/*
 * Checks a link's form and, if it passes, hands it to SDL; both refusals and SDL errors are logged
 * and returned as false.
 */
#include "engine/app/SdlLinkOpener.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

bool SdlLinkOpener::IsWebLink(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/') {
        return false;
    }
    // A space or control character has no place in a link and could confuse the handler's argument parsing.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool SdlLinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Write("app: refusing to open a link that is not http(s): " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Write(std::string("app: cannot open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
