#pragma once

#include <string>

namespace engine {

// Opens web links with the desktop's handler through SDL (which starts the
// handler directly, never through a shell). Plug it into AppServices with
// SetLinkOpener(SdlLinkOpener::Open).
class SdlLinkOpener {
public:
    // Only http:// and https:// links with a host and no spaces or control
    // characters; anything else is refused with a log line. True when the
    // handler was started (not a sign that a page opened).
    static bool Open(const std::string& url);
    static bool IsWebLink(const std::string& url);
};

} // namespace engine
