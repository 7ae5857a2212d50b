#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;

namespace engine {

// A TrueType font loaded from a file: metrics, kerning and glyph coverage
// bitmaps. Sizes are em sizes (a font size of 40 maps the em square to 40
// units or pixels), so measuring in canvas units and drawing in pixels use
// one scale rule.
class Font {
public:
    // The system's copy of the interface font, chosen when the game is built
    // (a packager points it at the distribution's file); never a copy of our own.
    static const char* const DEFAULT_PATH;
    static constexpr const char* PATH_VARIABLE = "FRUTTY_FONT";

    // The glyph drawn for a character that no font has: a hollow box about
    // the size of the font's lower-case letters. Not an index in the font.
    static constexpr int REPLACEMENT_BOX = -1;

    // Null, with a log line, when the file is missing or not a font.
    // `face` picks a font inside a collection (.ttc).
    static std::shared_ptr<Font> Load(const std::string& path, int face = 0);
    // The interface font, loaded on first use from DefaultPath() (the
    // variable is read then). Null when it cannot be loaded (logged once per
    // path): text then draws nothing.
    static std::shared_ptr<Font> Default();
    // SetDefaultPath's value if set, else $FRUTTY_FONT if set, else DEFAULT_PATH.
    static std::string DefaultPath();
    // Changes the interface font for texts drawn from now on; "" restores the
    // built-in choice.
    static void SetDefaultPath(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Unique per loaded font, for glyph caches.
    uint32_t Id() const { return id_; }
    const std::string& Path() const { return path_; }

    // The glyph for a code point; REPLACEMENT_BOX when the font has none.
    int GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const;
    int UnitsPerEm() const;
    // The same font for the shaper, in font units.
    hb_font_t* Shaping() const;
    // Font units to size units for an em size.
    float ScaleForSize(float size) const;
    // Vertical metrics in font units: ascent above the baseline (positive),
    // descent below it (negative), and the gap between lines.
    int Ascent() const;
    int Descent() const;
    int LineGap() const;
    // Horizontal advance and pair kerning in font units (REPLACEMENT_BOX included).
    int Advance(int glyph) const;
    int Kerning(int left, int right) const;

    // A glyph's coverage (0..255) at `scale` (see ScaleForSize), grown by
    // `outline` pixels on every side for outlined text. `left`/`top` place the
    // bitmap's top-left corner relative to the pen on the baseline (y down).
    struct Bitmap {
        int width = 0, height = 0, left = 0, top = 0;
        std::vector<uint8_t> pixels;
    };
    void Rasterize(int glyph, float scale, int outline, Bitmap& out) const;

private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, std::string path);
    static void GrowOutline(int outline, Bitmap& out);
    void DrawReplacementBox(float scale, int pad, Bitmap& out) const;

    std::unique_ptr<Impl> impl_;
    std::string path_;
    uint32_t id_;
};

} // namespace engine
