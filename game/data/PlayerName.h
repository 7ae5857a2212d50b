#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// What a player's name may be, wherever it comes from (typing, or a store
// another version or a hand edit wrote): at most MAX_LENGTH characters
// (code points, not bytes) and no control characters. A long stored name
// would otherwise cost seconds of layout per frame, and a newline in it
// would break the health bar's line.
class PlayerName {
public:
    static constexpr int MAX_LENGTH = 24;
    static constexpr const char* ELLIPSIS = "\u2026";

    // `name` without control characters and malformed UTF-8 and, when
    // longer than MAX_LENGTH, cut to MAX_LENGTH - 1 characters and an ellipsis.
    static std::string Clean(std::string_view name);
    // `name` with as few characters removed from its end (an ellipsis in
    // their place) as it takes for `fits` to accept the result; at worst the
    // ellipsis alone.
    static std::string Fitted(const std::string& name, const std::function<bool(const std::string&)>& fits);
};

} // namespace game
