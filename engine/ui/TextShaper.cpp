#include "engine/ui/TextShaper.h"

#include "engine/ui/FontFallback.h"

#include <hb.h>

namespace engine {

namespace {

bool IsNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

} // namespace

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {
}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

TextShaper& TextShaper::Shared() {
    static TextShaper shaper;
    return shaper;
}

bool TextShaper::IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

const TextShaper::Shaped& TextShaper::Shape(const Font& font, std::u32string_view text,
                                            BidiText::Direction direction) {
    if (text.size() > MAX_KEPT_LENGTH) {
        Build(font, text, direction, unkept_);
        return unkept_;
    }
    // The font and the direction lead the text in the key, so one lookup hashes all three.
    key_.clear();
    key_.push_back(static_cast<char32_t>(font.Id()));
    key_.push_back(static_cast<char32_t>(direction));
    key_.append(text);
    if (auto found = current_.find(key_); found != current_.end()) {
        return found->second;
    }
    if (auto found = previous_.find(key_); found != previous_.end()) {
        return current_.insert(previous_.extract(found)).position->second;
    }
    if (current_.size() >= MAX_KEPT) {
        previous_ = std::move(current_);
        current_.clear();
    }
    Shaped& shaped = current_[key_];
    Build(font, text, direction, shaped);
    return shaped;
}

void TextShaper::Build(const Font& font, std::u32string_view text, BidiText::Direction direction,
                       Shaped& out) {
    out.glyphs.clear();
    out.advances.assign(text.size(), 0.0f);
    out.width = 0.0f;
    out.rightToLeft = BidiText::Levels(text, direction, levels_);
    Itemize(font, text);
    runLevels_.clear();
    for (const Run& run : runs_) {
        runLevels_.push_back(run.level);
    }
    BidiText::Reorder(runLevels_, order_);
    for (int r : order_) {
        ShapeRun(runs_[r], text, out);
    }
}

// Splits the text where the direction, the font or the script changes: each
// piece is shaped on its own. Spaces, digits, punctuation and marks belong to
// no script and stay with the letters before them.
void TextShaper::Itemize(const Font& font, std::u32string_view text) {
    runs_.clear();
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const Font* previous = &font;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const char32_t c = text[i];
        const hb_script_t script = hb_unicode_script(unicode, c);
        const bool neutral = IsNeutral(script);
        const Font* chosen = nullptr;
        // Format characters (joiners, direction marks and isolates) draw
        // nothing; the shaper hides them, so no font need have them.
        if (hb_unicode_general_category(unicode, c) == HB_UNICODE_GENERAL_CATEGORY_FORMAT) {
            chosen = previous;
        } else if (neutral && previous->HasGlyph(c)) {
            chosen = previous;
        } else if (font.HasGlyph(c)) {
            chosen = &font;
        } else if (const Font* system = FontFallback::For(c)) {
            chosen = system;
        } else {
            // Nobody has it: the box, drawn with the letters around it.
            chosen = previous;
        }
        previous = chosen;
        Run* run = runs_.empty() ? nullptr : &runs_.back();
        const bool sameScript = !run || neutral || IsNeutral(static_cast<hb_script_t>(run->script)) ||
                                run->script == static_cast<uint32_t>(script);
        if (run && run->level == levels_[i] && run->font == chosen && sameScript) {
            if (!neutral) {
                run->script = script;
            }
            run->end = i + 1;
        } else {
            runs_.push_back({i, i + 1, levels_[i], chosen, static_cast<uint32_t>(script)});
        }
    }
}

void TextShaper::ShapeRun(const Run& run, std::u32string_view text, Shaped& out) {
    hb_buffer_clear_contents(buffer_);
    // The whole text goes in as context, so letters join across a change of font or direction.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(run.begin), run.end - run.begin);
    hb_buffer_set_direction(buffer_, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, static_cast<hb_script_t>(run.script));
    hb_buffer_set_language(buffer_, hb_language_get_default());
    hb_shape(run.font->Shaping(), buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    const float em = 1.0f / static_cast<float>(run.font->UnitsPerEm());
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t cluster = infos[i].cluster;
        Glyph glyph;
        glyph.font = run.font;
        glyph.cluster = cluster;
        glyph.blank = IsSpace(text[cluster]);
        if (infos[i].codepoint == 0) {
            // A letter and its marks that no font has make one box, not one per code point.
            if (!out.glyphs.empty() && out.glyphs.back().glyph == Font::REPLACEMENT_BOX &&
                out.glyphs.back().cluster == cluster) {
                continue;
            }
            glyph.glyph = Font::REPLACEMENT_BOX;
            glyph.advance = static_cast<float>(run.font->Advance(Font::REPLACEMENT_BOX)) * em;
        } else {
            glyph.glyph = static_cast<int>(infos[i].codepoint);
            glyph.advance = static_cast<float>(positions[i].x_advance) * em;
            glyph.x = static_cast<float>(positions[i].x_offset) * em;
            glyph.y = static_cast<float>(positions[i].y_offset) * em;
        }
        out.glyphs.push_back(glyph);
        out.advances[cluster] += glyph.advance;
        out.width += glyph.advance;
    }
}

} // namespace engine
