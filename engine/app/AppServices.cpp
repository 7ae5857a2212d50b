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

void AppServices::SetClipboard(ClipboardReader read, ClipboardWriter write) {
    readClipboard_ = std::move(read);
    writeClipboard_ = std::move(write);
}

std::string AppServices::GetClipboardText() const {
    return readClipboard_ ? readClipboard_() : clipboard_;
}

void AppServices::SetClipboardText(const std::string& text) {
    if (writeClipboard_) {
        writeClipboard_(text);
    } else {
        clipboard_ = text;
    }
}

} // namespace engine
