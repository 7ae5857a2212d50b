// A stored or typed player name of any bytes: cleaning gives valid UTF-8 of
// at most the name limit with no control characters, and is idempotent.
#include "engine/ui/Utf8.h"
#include "game/data/PlayerName.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = game::PlayerName::Clean(std::string(reinterpret_cast<const char*>(data), size));
    if (engine::Utf8::Length(name) > static_cast<size_t>(game::PlayerName::MAX_LENGTH) ||
        engine::Utf8::Clean(name) != name || game::PlayerName::Clean(name) != name) {
        std::abort();
    }
    const std::string fitted =
        game::PlayerName::Fitted(name, [](const std::string& candidate) { return candidate.size() <= 12; });
    if (fitted.size() > 12 && fitted != game::PlayerName::ELLIPSIS) {
        std::abort();
    }
    return 0;
}
