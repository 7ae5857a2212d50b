#pragma once

#include "engine/render/ScreenTint.h"
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

// One vertex of the UI batch. Every widget becomes triangles of these; the
// fragment shader cuts shapes from a signed distance (rounded rect or
// ellipse) and reads sprites or glyph coverage, so shapes, sprites and text
// share one vertex format and one buffer.
struct UiVertex {
    glm::vec2 position; // screen pixels, origin top left
    glm::vec2 uv;       // sprites: 0..1; glyphs: texels of the page (pages grow while a frame is built)
    glm::vec4 color;    // straight alpha
    glm::vec2 local;    // pixels from the shape's centre
    glm::vec2 halfSize; // shape half extent in pixels
    glm::vec4 params;   // corner radius px, edge width px, UiDrawList::Mode, UiDrawList::ShapeKind
    glm::vec4 clip;     // screen pixels: min x, min y, max x, max y
};

// The CPU side of a UI frame: vertices in draw order and the runs that share
// a texture. Reused frame to frame, so steady-state frames do not allocate.
class UiDrawList {
public:
    enum class Mode { SOLID = 0, SPRITE = 1, GLYPH = 2, SPRITE_ALPHA = 3 };
    enum class ShapeKind { BOX = 0, ELLIPSE = 1, NONE = 2 };
    enum class TextureKind { NONE, SPRITE, GLYPH_PAGE };

    // Consecutive vertices drawn with one texture and one shader variant.
    // NONE: untextured, any texture will do (shapes join whatever run of
    // their variant they follow).
    struct Run {
        TextureKind texture = TextureKind::NONE;
        std::shared_ptr<const Sprite> sprite; // keeps the sprite alive until the frame is drawn
        int page = -1;                        // glyph atlas slot
        int variant = 0;                      // VariantOf every vertex of the run
        int first = 0;
        int count = 0;
        // What the dimmers added after this run, and left out, do to it.
        ScreenTint tint;
    };

    static constexpr glm::vec4 NO_CLIP{-1e9f, -1e9f, 1e9f, 1e9f};
    static constexpr int MAX_FAN = 8;

    // The fragment work a vertex asks for: its mode, its shape and whether it
    // is clipped. A software rasteriser runs every branch of a shader for
    // every pixel, so each combination gets a program of its own that does
    // only its part.
    static constexpr int MODES = 4;
    static constexpr int SHAPES = 3;
    static constexpr int VARIANTS = MODES * SHAPES * 2;
    static int VariantOf(const UiVertex& vertex);
    static Mode ModeOf(int variant) { return static_cast<Mode>(variant % MODES); }
    static ShapeKind ShapeOf(int variant) { return static_cast<ShapeKind>(variant / MODES % SHAPES); }
    static bool ClippedIn(int variant) { return variant >= MODES * SHAPES; }

    void Clear();
    // Polygons reaching more than a pixel past a width x height screen are
    // cut to it before they are stored (0 x 0, the start: nothing is cut).
    // A software rasteriser pays dearly for a triangle far larger than the
    // screen, such as a click blocker, though it shows no more of it. An
    // opaque plain colour or opaque sprite that covers the whole screen drops
    // what the list held before it: every pixel of that would be painted over.
    void SetScreen(int width, int height);
    // Whether such a cover is in the list: then nothing drawn before the
    // list shows either (the 3D under the interface, say).
    bool ScreenCovered() const { return covered_; }
    // With folding on, a translucent plain colour that covers the whole
    // screen (a dimmer) is not stored: it tints the runs before it instead,
    // and whatever was drawn before the list (UnderTint), for the one who
    // draws that to apply. Off after Clear.
    void SetFoldsDimmers(bool fold) { foldsDimmers_ = fold; }
    // What the list does to every pixel drawn before it: hides it when
    // covered, else the dimmers folded away.
    ScreenTint UnderTint() const { return covered_ ? ScreenTint::Hiding() : underTint_; }

    // Appends triangles, reusing the current run when its variant is theirs
    // and its texture matches (or either side is untextured). All vertices
    // of one call share a variant.
    void AddTriangles(const UiVertex* vertices, int count, TextureKind texture,
                      const std::shared_ptr<const Sprite>& sprite = nullptr, int page = -1);
    // A convex polygon as a fan (count 3 to MAX_FAN).
    void AddFan(const UiVertex* vertices, int count, TextureKind texture,
                const std::shared_ptr<const Sprite>& sprite = nullptr, int page = -1);
    // Quad with corners in order (top-left, top-right, bottom-right, bottom-left or any winding).
    void AddQuad(const UiVertex (&corners)[4], TextureKind texture,
                 const std::shared_ptr<const Sprite>& sprite = nullptr, int page = -1);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    Run& RunFor(int variant, TextureKind texture, const std::shared_ptr<const Sprite>& sprite, int page);
    void Fold(const ScreenTint& dimmer);
    // Clear, but for what the list was asked to do (SetFoldsDimmers) and whether it is covered.
    void DropContents();

    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    glm::vec2 screen_{0.0f};
    bool covered_ = false;
    bool foldsDimmers_ = false;
    ScreenTint underTint_;
};

} // namespace engine
