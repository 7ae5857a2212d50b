/*
 * Checks which URLs IsWebLink accepts: http or https in any letter case, with a host and without
 * blanks or line breaks.
 */
#include "engine/app/SdlLinkOpener.h"

#include <gtest/gtest.h>

namespace {

using engine::SdlLinkOpener;

TEST(SdlLinkOpenerTest, OnlyWellFormedWebLinksAreOpened) {
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c&d=e", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {"example.org", false},
        {"", false},
    };
    // Accepted links go to IsWebLink only, so the test never asks the desktop to open one.
    for (const auto& c : cases) {
        EXPECT_EQ(SdlLinkOpener::IsWebLink(c.url), c.accepted) << c.url;
    }
    // Refused links never reach the desktop's handler.
    EXPECT_FALSE(SdlLinkOpener::Open("file:///etc/passwd"));
}

} // namespace
