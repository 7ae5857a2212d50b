// The selected frutty, skin and dance as stored texts: read through the same
// path as the game (Var::ParseJson), every outcome is a catalogue member.
#include "game/data/DanceType.h"
#include "game/data/Frutty.h"
#include "game/data/Skin.h"
#include "game/data/Var.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <class T> T Read(const std::string& text) {
    T read{};
    game::Var::ParseJson<T>(text, [&read](T value, bool) { read = value; });
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int frutty = static_cast<int>(Read<game::Frutty::Type>(text));
    const int skin = static_cast<int>(Read<game::Skin::Type>(text));
    const int dance = static_cast<int>(Read<game::DanceType>(text));
    // Round trips through the stored form prove membership without a list here.
    if (static_cast<int>(Read<game::Frutty::Type>(std::to_string(frutty))) != frutty ||
        static_cast<int>(Read<game::Skin::Type>(std::to_string(skin))) != skin ||
        static_cast<int>(Read<game::DanceType>(std::to_string(dance))) != dance) {
        std::abort();
    }
    return 0;
}
