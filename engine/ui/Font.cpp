#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

namespace engine {

// The FRUTTY_FONT_PATH cache variable, given to this file alone: changing it
// rebuilds one file.
const char* const Font::DEFAULT_PATH = FRUTTY_FONT_PATH;

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::array<int, 128> ascii{};
    int ascent = 0, descent = 0, lineGap = 0;
    int unitsPerEm = 1;
    // The replacement box in font units: its size and the space on either side.
    int boxWidth = 0, boxHeight = 0, boxBearing = 0;
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* shaping = nullptr;

    ~Impl() {
        hb_font_destroy(shaping);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
};

namespace {

std::atomic<uint32_t> nextFontId{1};

struct DefaultState {
    std::string overridePath;
    std::shared_ptr<Font> font;
    bool tried = false;
    std::set<std::string> reported;
};

DefaultState& State() {
    static DefaultState state;
    return state;
}

} // namespace

Font::Font(std::unique_ptr<Impl> impl, std::string path)
    : impl_(std::move(impl)), path_(std::move(path)), id_(nextFontId++) {
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int face) {
    // A regular file only: a folder or a device (FRUTTY_FONT=/dev/zero) named
    // as the font must cost a log line, not the game.
    constexpr size_t MAX_FONT_BYTES = 256u << 20;
    std::string error;
    const std::optional<std::string> bytes = SafeFile::Read(path, MAX_FONT_BYTES, error);
    if (!bytes) {
        Log::Write("ui: cannot open font '" + path + "' (it " + error + ")");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(bytes->begin(), bytes->end());
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), face);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Write("ui: '" + path + "' is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    for (int c = 0; c < 128; ++c) {
        impl->ascii[c] = stbtt_FindGlyphIndex(&impl->info, c);
    }
    // The shaper reads the bytes stb_truetype holds, so the file is in memory once.
    impl->blob =
        hb_blob_create(reinterpret_cast<const char*>(impl->data.data()),
                       static_cast<unsigned>(impl->data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl->face = hb_face_create(impl->blob, static_cast<unsigned>(face));
    impl->shaping = hb_font_create(impl->face);
    impl->unitsPerEm = std::max(1, static_cast<int>(hb_face_get_upem(impl->face)));
    hb_font_set_scale(impl->shaping, impl->unitsPerEm, impl->unitsPerEm);
    hb_position_t xHeight = 0;
    if (!hb_ot_metrics_get_position(impl->shaping, HB_OT_METRICS_TAG_X_HEIGHT, &xHeight) || xHeight <= 0) {
        xHeight = impl->unitsPerEm / 2;
    }
    impl->boxHeight = xHeight;
    impl->boxWidth = xHeight * 4 / 5;
    impl->boxBearing = impl->unitsPerEm / 12;
    return std::shared_ptr<Font>(new Font(std::move(impl), path));
}

std::string Font::DefaultPath() {
    const DefaultState& state = State();
    if (!state.overridePath.empty()) {
        return state.overridePath;
    }
    if (const char* env = std::getenv(PATH_VARIABLE); env && *env) {
        return env;
    }
    return DEFAULT_PATH;
}

void Font::SetDefaultPath(const std::string& path) {
    DefaultState& state = State();
    state.overridePath = path;
    state.tried = false;
}

std::shared_ptr<Font> Font::Default() {
    DefaultState& state = State();
    // Looked up once (also $FRUTTY_FONT): every text asks for it every frame.
    if (state.tried) {
        return state.font;
    }
    const std::string path = DefaultPath();
    state.tried = true;
    state.font = nullptr;
    std::error_code missing;
    if (std::filesystem::exists(path, missing)) {
        state.font = Load(path);
    }
    if (!state.font && state.reported.insert(path).second) {
        Log::Write("ui: interface font '" + path + "' is unavailable (set " + PATH_VARIABLE +
                   " to a .ttf); texts draw nothing");
    }
    return state.font;
}

int Font::GlyphIndex(char32_t codePoint) const {
    const int glyph = codePoint < 128 ? impl_->ascii[codePoint]
                                      : stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
    return glyph ? glyph : REPLACEMENT_BOX;
}

bool Font::HasGlyph(char32_t codePoint) const {
    return GlyphIndex(codePoint) != REPLACEMENT_BOX;
}

int Font::UnitsPerEm() const {
    return impl_->unitsPerEm;
}

hb_font_t* Font::Shaping() const {
    return impl_->shaping;
}

float Font::ScaleForSize(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}
int Font::Ascent() const {
    return impl_->ascent;
}
int Font::Descent() const {
    return impl_->descent;
}
int Font::LineGap() const {
    return impl_->lineGap;
}

int Font::Advance(int glyph) const {
    if (glyph == REPLACEMENT_BOX) {
        return impl_->boxWidth + 2 * impl_->boxBearing;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return advance;
}

int Font::Kerning(int left, int right) const {
    if (left == REPLACEMENT_BOX || right == REPLACEMENT_BOX) {
        return 0;
    }
    return stbtt_GetGlyphKernAdvance(&impl_->info, left, right);
}

void Font::Rasterize(int glyph, float scale, int outline, Bitmap& out) const {
    outline = std::max(outline, 0);
    const int pad = outline > 0 ? outline + 1 : 0;
    if (glyph == REPLACEMENT_BOX) {
        DrawReplacementBox(scale, pad, out);
    } else {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        out.pixels.clear();
        if (w <= 0 || h <= 0) {
            out.width = out.height = out.left = out.top = 0;
            return;
        }
        out.width = w + 2 * pad;
        out.height = h + 2 * pad;
        out.left = x0 - pad;
        out.top = y0 - pad;
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        stbtt_MakeGlyphBitmap(&impl_->info, &out.pixels[pad * out.width + pad], w, h, out.width, scale, scale,
                              glyph);
    }
    if (outline == 0) {
        return;
    }

    GrowOutline(outline, out);
}

// Whole pixels and a stroke of at least one, so the box stays crisp and hollow at any size.
void Font::DrawReplacementBox(float scale, int pad, Bitmap& out) const {
    const int w = std::max(3, static_cast<int>(std::lround(impl_->boxWidth * scale)));
    const int h = std::max(3, static_cast<int>(std::lround(impl_->boxHeight * scale)));
    const int stroke = std::clamp(static_cast<int>(std::lround(h / 12.0f)), 1, std::min(w, h) / 3);
    out.width = w + 2 * pad;
    out.height = h + 2 * pad;
    out.left = static_cast<int>(std::lround(impl_->boxBearing * scale)) - pad;
    out.top = -h - pad;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
            if (edge) {
                out.pixels[static_cast<size_t>(y + pad) * out.width + x + pad] = 255;
            }
        }
    }
}

// Grows the shape by `outline` pixels, treating coverage as a distance across
// the one-pixel edge: grown(p) = outline + max over q of (cov(q) - |p - q|)
// keeps the grown edge as smooth as the glyph's own.
//
// Scanning every q in reach of every p costs the glyph's area times the
// reach's; most of those q cannot win. A neighbour n of q one step towards p
// lies strictly closer to p, so when cov(n) >= cov(q), n beats q there (and
// by the same step, some pixel that is not beaten does). So each pixel
// spreads its cone only over the directions in which every step away from it
// goes downhill in coverage: nowhere from inside the glyph, one line from a
// straight edge, a quarter disc from a corner or a curve. The result is the
// same, pixel for pixel.
void Font::GrowOutline(int outline, Bitmap& out) {
    const int w = out.width;
    const int h = out.height;
    const int reach = outline + 1;
    // Directions by the steps that bring them closer: bit 0 left, 1 right, 2 up, 3 down.
    struct Offset {
        int dx, dy;
        float length;
    };
    std::array<std::vector<Offset>, 16> directions;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (length <= reach && (dx != 0 || dy != 0)) {
                const int steps = (dx < 0 ? 1 : 0) | (dx > 0 ? 2 : 0) | (dy < 0 ? 4 : 0) | (dy > 0 ? 8 : 0);
                directions[steps].push_back({dx, dy, length});
            }
        }
    }
    std::array<float, 256> unit{};
    for (int i = 0; i < 256; ++i) {
        unit[i] = i / 255.0f;
    }
    const std::vector<uint8_t> source = out.pixels;
    std::vector<float> best(static_cast<size_t>(w) * h, -1e9f);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &source[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const uint8_t c = row[x];
            if (c == 0) {
                continue;
            }
            const float coverage = unit[c];
            float& own = best[static_cast<size_t>(y) * w + x];
            own = std::max(own, coverage);
            // A step off the bitmap leads nowhere in reach; counting it as downhill is harmless.
            const int downhill = (x == 0 || row[x - 1] < c ? 1 : 0) | (x == w - 1 || row[x + 1] < c ? 2 : 0) |
                                 (y == 0 || row[x - w] < c ? 4 : 0) | (y == h - 1 || row[x + w] < c ? 8 : 0);
            if (downhill == 0) {
                continue;
            }
            for (int steps = 1; steps < 16; ++steps) {
                if ((steps & downhill) != steps) {
                    continue;
                }
                for (const Offset& o : directions[steps]) {
                    const int sx = x + o.dx;
                    const int sy = y + o.dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                        continue;
                    }
                    float& b = best[static_cast<size_t>(sy) * w + sx];
                    b = std::max(b, coverage - o.length);
                }
            }
        }
    }
    for (size_t i = 0; i < best.size(); ++i) {
        const float value = std::clamp(outline + best[i], 0.0f, 1.0f);
        out.pixels[i] = static_cast<uint8_t>(std::lround(value * 255.0f));
    }
}

} // namespace engine
