#include "engine/ui/FontFallback.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Asking the system costs about a millisecond a character; past this many
// characters that no loaded font had, the rest show as boxes, so a text of
// thousands of unknown characters cannot stall a frame for seconds.
constexpr int MAX_SYSTEM_QUERIES = 256;

struct FallbackState {
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> byFile;
    std::vector<const Font*> loaded; // in the order they were found
    std::unordered_map<char32_t, const Font*> byCharacter;
    int queries = 0;
};

FallbackState& State() {
    static FallbackState state;
    return state;
}

// The file and face of the system font fontconfig prefers for the character,
// bold like the interface font; empty when none has it.
std::pair<std::string, int> Match(char32_t codePoint) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, static_cast<FcChar32>(codePoint));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::pair<std::string, int> found;
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    int face = 0;
    // The best match is returned even when it lacks the character.
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, static_cast<FcChar32>(codePoint)) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &face);
        found = {reinterpret_cast<const char*>(file), face};
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

const Font* FontFallback::For(char32_t codePoint) {
    FallbackState& state = State();
    if (auto known = state.byCharacter.find(codePoint); known != state.byCharacter.end()) {
        return known->second;
    }
    // A script's next letter is nearly always in the font that had its first.
    for (const Font* font : state.loaded) {
        if (font->HasGlyph(codePoint)) {
            return state.byCharacter[codePoint] = font;
        }
    }
    const Font* chosen = nullptr;
    if (state.queries < MAX_SYSTEM_QUERIES) {
        if (++state.queries == MAX_SYSTEM_QUERIES) {
            Log::Write("ui: many characters no font has; the rest show as boxes without asking the system");
        }
        const std::pair<std::string, int> file = Match(codePoint);
        if (!file.first.empty()) {
            auto [entry, first] = state.byFile.try_emplace(file);
            std::shared_ptr<Font>& font = entry->second;
            if (first) {
                font = Font::Load(file.first, file.second);
                if (font) {
                    state.loaded.push_back(font.get());
                }
            }
            chosen = font && font->HasGlyph(codePoint) ? font.get() : nullptr;
        }
    }
    return state.byCharacter[codePoint] = chosen;
}

} // namespace engine
