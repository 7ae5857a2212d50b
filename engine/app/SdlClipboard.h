#pragma once

#include <string>

namespace engine {

// The desktop's clipboard through SDL. Plug it into AppServices with
// SetClipboard(SdlClipboard::Read, SdlClipboard::Write); needs the window's video subsystem.
class SdlClipboard {
public:
    // The clipboard's text, empty when it holds none.
    static std::string Read();
    static void Write(const std::string& text);
};

} // namespace engine
