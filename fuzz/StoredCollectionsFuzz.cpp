// The owned frutty and skin maps as a damaged or edited store may hold them.
// Whatever the text, reading either throws (the caller falls back to the
// defaults) or gives a map whose every entry is a catalogue member, and
// writing that map back reads as the same map.
#include "game/data/Frutty.h"
#include "game/data/Skin.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <class Map> void RoundTrip(const game::Json& json) {
    Map map;
    try {
        map = json.get<Map>();
    } catch (const std::exception&) {
        return;
    }
    const Map again = game::Json(map).template get<Map>();
    if (!(again == map)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const game::Json json =
        game::Json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    RoundTrip<game::ThrowableMap>(json);
    RoundTrip<game::SkinMap>(json);
    return 0;
}
