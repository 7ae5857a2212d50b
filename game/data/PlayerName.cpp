/*
 * Limits player names by whole code points, first to a fixed length and then to whatever a
 * caller's test accepts, so a cut never splits a character.
 */
#include "game/data/PlayerName.h"

#include "engine/ui/Utf8.h"

#include <vector>

namespace game {

namespace {

// Byte offsets where each code point of `text` starts.
std::vector<size_t> Starts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t pos = 0; pos < text.size();) {
        starts.push_back(pos);
        engine::Utf8::Next(text, pos);
    }
    return starts;
}

} // namespace

std::string PlayerName::Clean(std::string_view name) {
    const std::string kept = engine::Utf8::Clean(name);
    const std::vector<size_t> starts = Starts(kept);
    if (starts.size() <= static_cast<size_t>(MAX_LENGTH)) {
        return kept;
    }
    // For 25 characters, starts[23] is the byte length of the first 23; the ellipsis makes 24.
    return kept.substr(0, starts[MAX_LENGTH - 1]) + ELLIPSIS;
}

std::string PlayerName::Fitted(const std::string& name, const std::function<bool(const std::string&)>& fits) {
    if (fits(name)) {
        return name;
    }
    std::string_view body = name;
    // Drops an earlier cut's ellipsis so the result never ends in two.
    if (body.ends_with(ELLIPSIS)) {
        body.remove_suffix(std::char_traits<char>::length(ELLIPSIS));
    }
    const std::vector<size_t> starts = Starts(body);
    // "ABC" tries "AB…", "A…", then "…".
    for (size_t keep = starts.size(); keep-- > 0;) {
        std::string shortened = std::string(body.substr(0, starts[keep])) + ELLIPSIS;
        if (fits(shortened)) {
            return shortened;
        }
    }
    return ELLIPSIS;
}

} // namespace game
