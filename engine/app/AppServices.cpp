/*
 * Passes link and text typing requests on to callbacks installed from outside, with one flag
 * filtering out repeated typing requests.
 */
#include "engine/app/AppServices.h"

#include "engine/core/Log.h"

namespace engine {

bool AppServices::OpenUrl(const std::string& url) {
    if (!opener_) {
        Log::Write("app: no link opener on this platform; not opening " + url);
        return false;
    }
    return opener_(url);
}

void AppServices::SetTextInputHandlers(TextInputHandler start, TextInputHandler stop) {
    startTextInput_ = std::move(start);
    stopTextInput_ = std::move(stop);
}

void AppServices::StartTextInput() {
    if (textInputActive_) {
        return;
    }
    // Changed before the handler runs, so a handler that calls StartTextInput again returns at
    // once.
    textInputActive_ = true;
    if (startTextInput_) {
        startTextInput_();
    }
}

void AppServices::StopTextInput() {
    if (!textInputActive_) {
        return;
    }
    textInputActive_ = false;
    if (stopTextInput_) {
        stopTextInput_();
    }
}

} // namespace engine
