#include "engine/ui/UiBatcher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Mode = UiDrawList::Mode;
using ShapeKind = UiDrawList::ShapeKind;
using TextureKind = UiDrawList::TextureKind;

// Column lengths give the pixels per local unit along each local axis, whatever the rotation:
// scale 2 turned by 90 degrees has columns (0, 2) and (-2, 0) and still yields (2, 2).
glm::vec2 AxisScales(const glm::mat3& m) {
    return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
}

// True for scaling and mirroring without rotation. A quarter turn fails, although its edges are
// upright too, because its scale sits in the off-diagonal terms.
bool AxisAligned(const glm::mat3& m) {
    return std::abs(m[0][1]) < 1e-6f && std::abs(m[1][0]) < 1e-6f;
}

// Whether the local rect lo..hi lands on screen as an upright rect with its
// edges on pixel boundaries.
bool OnWholePixels(const glm::mat3& toScreen, glm::vec2 lo, glm::vec2 hi) {
    if (!AxisAligned(toScreen)) {
        return false;
    }
    constexpr float TOLERANCE = 1e-3f; // far below what changes a byte of coverage
    // Two opposite corners are enough: without rotation the other two reuse their x and y values.
    for (const glm::vec2 corner : {lo, hi}) {
        const glm::vec2 p = UiLayout::Apply(toScreen, corner);
        if (std::abs(p.x - std::round(p.x)) > TOLERANCE || std::abs(p.y - std::round(p.y)) > TOLERANCE) {
            return false;
        }
    }
    return true;
}

// Rects are (min x, min y, max x, max y). Disjoint inputs give a min above its max, an empty rect,
// and further intersections keep it empty.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Element scales other than 1 (mostly scale tweens) snap up to quarter
// octaves, so an animated pop rasterises a few sizes rather than one per
// frame; at rest (scale 1) text is pixel exact.
float RasterScale(float elementScale) {
    // Near 1 the result is exactly 1, and zero or negative scales stop here because log2 has no
    // finite value for them.
    if (std::abs(elementScale - 1.0f) < 0.02f || elementScale <= 0.0f) {
        return 1.0f;
    }
    // A scale of 1.3 gives log2 * 4 = 1.51, rounded up to 2, so the result is 2^(2/4) = 1.41. The
    // small subtraction keeps a scale already on a step, such as 2, from being pushed to the next
    // one by rounding error.
    return std::exp2(std::ceil(std::log2(elementScale) * 4.0f - 1e-3f) / 4.0f);
}

// What the vertices of one shape have in common. The sizes are in pixels, so that edge widths and
// corner radii do not stretch with the widget.
struct ShapeStyle {
    glm::vec4 color;
    glm::vec2 center;   // local units
    glm::vec2 pxScale;  // pixels per local unit along x and y
    glm::vec2 halfSize; // pixels
    float radius;       // pixels
    float edge;         // pixels
    Mode mode;
    ShapeKind kind;
    glm::vec4 clip;
};

UiVertex ShapeVertex(const glm::mat3& toScreen, glm::vec2 local, glm::vec2 uv, const ShapeStyle& s) {
    UiVertex v;
    v.position = UiLayout::Apply(toScreen, local);
    v.uv = uv;
    v.color = s.color;
    // Offset from the shape's centre in pixels, before rotation, comparable with halfSize: for a
    // rect 100 units wide at 2 pixels per unit, the right edge gets (100 - 50) * 2 = 100, which
    // equals halfSize.x.
    v.local = (local - s.center) * s.pxScale;
    v.halfSize = s.halfSize;
    // The enums travel as floats. UiDrawList::VariantOf rounds them back and looks at a polygon's
    // first vertex alone, so one polygon must not mix styles.
    v.params = {s.radius, s.edge, static_cast<float>(s.mode), static_cast<float>(s.kind)};
    v.clip = s.clip;
    return v;
}

} // namespace

void UiBatcher::AddWorld(World& world, int widthPx, int heightPx, UiDrawList& out, int64_t after,
                         int64_t upTo) {
    canvases_.clear();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (&canvas->GetWorld() != &world || !canvas->ActiveAndEnabled()) {
            continue;
        }
        // The range excludes its lower end and includes its upper, so passing one slice's upTo as
        // the next slice's after draws no canvas twice.
        if (canvas->sortOrder <= after || canvas->sortOrder > upTo) {
            continue;
        }
        // The search starts at the parent object, so the canvas cannot find itself and be taken
        // for nested.
        const Transform* parent = canvas->Object().GetTransform().Parent();
        if (parent && parent->Object().GetInParent<Canvas>()) {
            continue; // nested: drawn in place by its parent canvas
        }
        canvases_.push_back(canvas);
    }
    // Insertion sort: stable, no temporary buffer, and there are few canvases.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j) {
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    }
    for (Canvas* canvas : canvases_) {
        canvasScale_ = canvas->ScaleFactorFor(widthPx, heightPx);
        Node root;
        root.toScreen = UiLayout::CanvasToScreen(canvasScale_, heightPx);
        // The root size is in canvas units: 1920 pixels at a scale factor of 2 make 960 units.
        root.size = glm::vec2(widthPx, heightPx) / canvasScale_;
        root.alpha = 1.0f;
        root.clip = UiDrawList::NO_CLIP;
        AddTree(canvas->Object(), root, true, out);
    }
}

void UiBatcher::AddTree(const SceneObject& object, const Node& parent, bool root, UiDrawList& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) {
        return;
    }
    // Working on a copy confines this object's transform, alpha and clip to its own subtree;
    // siblings still start from the parent's values.
    Node node = parent;
    const Canvas* canvas = object.Get<Canvas>();
    // A disabled canvas hides its whole subtree, whereas the other disabled components below
    // merely lose their own effect.
    if (canvas && !canvas->Enabled()) {
        return;
    }
    // The root canvas's rect is the whole canvas; a nested canvas is placed like any widget.
    const RectTransform* rect = root ? nullptr : object.Get<RectTransform>();
    // An object without a RectTransform keeps the parent's matrix and size, so its children are
    // laid out as if they sat directly in the parent.
    if (rect) {
        const UiRect r = UiLayout::ChildRect(parent.size, rect->anchorMin, rect->anchorMax, rect->pivot,
                                             rect->anchoredPosition, rect->sizeDelta);
        const Transform& t = object.GetTransform();
        const glm::vec3 scale = t.GetLocalScale();
        node.toScreen = parent.toScreen * UiLayout::LocalToParent(r, rect->pivot, {scale.x, scale.y},
                                                                  t.GetLocalEulerAngles().z);
        node.size = r.Size();
    }
    const Image* image = nullptr;
    const Text* text = nullptr;
    bool mask = false;
    for (const auto& c : object.Components()) {
        Component* component = c.get();
        if (!component->Enabled()) {
            continue;
        }
        // Groups multiply with what was inherited: 0.5 inside 0.5 gives 0.25. The loop only
        // collects, so component order does not affect the drawing: the first image goes under the
        // first text, and further ones are ignored.
        if (auto* group = dynamic_cast<const CanvasGroup*>(component)) {
            node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        } else if (auto* i = dynamic_cast<const Image*>(component); i && !image) {
            image = i;
        } else if (auto* tx = dynamic_cast<const Text*>(component); tx && !text) {
            text = tx;
        } else if (dynamic_cast<const RectMask*>(component)) {
            mask = true;
        }
    }
    // Tested after the loop, once every group on the object has been counted. Alpha can only
    // shrink on the way down, so no descendant could become visible again.
    if (node.alpha <= 0.0f) {
        return;
    }
    if (image) {
        AddImage(*image, node, out);
    }
    if (text) {
        AddText(*text, node, out);
    }
    // The mask comes after the object's own image and text, so it clips the children and not the
    // object itself. Intersecting means a nested mask can only narrow the clip.
    if (mask) {
        const ScreenRect b = UiLayout::ScreenBounds(node.toScreen, node.size);
        node.clip = Intersect(node.clip, {b.x, b.y, b.x + b.width, b.y + b.height});
    }
    for (const Transform* child : object.GetTransform().Children()) {
        AddTree(child->Object(), node, false, out);
    }
}

void UiBatcher::AddImage(const Image& image, const Node& node, UiDrawList& out) {
    glm::vec2 drawMin(0.0f);
    glm::vec2 drawSize = node.size;
    if (image.preserveAspect && image.sprite && drawSize.x > 0 && drawSize.y > 0) {
        const float aspect = image.sprite->Aspect();
        const glm::vec2 fitted = drawSize.x / drawSize.y > aspect
                                     ? glm::vec2(drawSize.y * aspect, drawSize.y)
                                     : glm::vec2(drawSize.x, drawSize.x / aspect);
        drawMin = (drawSize - fitted) * 0.5f;
        drawSize = fitted;
    }
    if (drawSize.x <= 0 || drawSize.y <= 0) {
        return;
    }
    const glm::vec2 pxScale = AxisScales(node.toScreen);
    ShapeStyle style;
    style.center = drawMin + drawSize * 0.5f;
    style.pxScale = pxScale;
    style.halfSize = drawSize * 0.5f * pxScale;
    style.kind = image.shape == Image::Shape::CIRCLE ? ShapeKind::ELLIPSE : ShapeKind::BOX;
    style.radius = image.shape == Image::Shape::ROUNDED_RECT
                       ? std::clamp(image.cornerRadius * std::min(pxScale.x, pxScale.y), 0.0f,
                                    std::min(style.halfSize.x, style.halfSize.y))
                       : 0.0f;
    style.clip = node.clip;
    // A gradient of even alpha is blended from the vertex colours: the same
    // picture (straight and premultiplied blends agree when alpha is even)
    // without sampling a texture for every pixel.
    const Sprite::Gradient* gradient = image.sprite ? image.sprite->Blend() : nullptr;
    if (gradient && gradient->top.a != gradient->bottom.a) {
        gradient = nullptr;
    }
    const bool sampled = image.sprite && !gradient;
    const std::shared_ptr<const Sprite> sprite = sampled ? image.sprite : nullptr;
    const TextureKind texture = sampled ? TextureKind::SPRITE : TextureKind::NONE;

    if (image.dropShadow && image.shadowColor.a * node.alpha > 0.0f) {
        ShapeStyle shadow = style;
        shadow.color = image.shadowColor;
        shadow.color.a *= node.alpha * (gradient ? gradient->top.a : 1.0f);
        shadow.center += image.shadowOffset;
        const float soft = std::max(image.shadowSoftness, 0.0f);
        shadow.edge = std::max(1.0f, 2.0f * soft * std::min(pxScale.x, pxScale.y));
        shadow.mode = sampled ? Mode::SPRITE_ALPHA : Mode::SOLID;
        const glm::vec2 lo = drawMin + image.shadowOffset - soft;
        const glm::vec2 hi = drawMin + drawSize + image.shadowOffset + soft;
        auto addPiece = [&](glm::vec2 from, glm::vec2 to) {
            if (from.x >= to.x || from.y >= to.y) {
                return;
            }
            const glm::vec2 corners[4] = {{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}};
            UiVertex quad[4];
            for (int i = 0; i < 4; ++i) {
                const glm::vec2 unit = (corners[i] - drawMin - image.shadowOffset) / drawSize;
                quad[i] = ShapeVertex(node.toScreen, corners[i], {unit.x, 1.0f - unit.y}, shadow);
            }
            out.AddQuad(quad, texture, sprite);
        };
        // Where the image paints every pixel opaquely over its shadow (inside
        // its rounded corners, a pixel in from its edges), the shadow is left
        // out: a large card's shadow would otherwise blend a whole card's
        // worth of pixels that nobody sees. The rest is drawn as a frame.
        const bool opaque = style.kind == ShapeKind::BOX && image.color.a >= 1.0f && node.alpha >= 1.0f &&
                            image.fillAmount >= 1.0f && (!image.sprite || image.sprite->Opaque());
        const glm::vec2 inset = (style.radius + 1.0f) / pxScale;
        const glm::vec2 holeLo = glm::max(drawMin + inset, lo);
        const glm::vec2 holeHi = glm::min(drawMin + drawSize - inset, hi);
        if (opaque && holeLo.x < holeHi.x && holeLo.y < holeHi.y) {
            addPiece(lo, {hi.x, holeLo.y});
            addPiece({lo.x, holeHi.y}, hi);
            addPiece({lo.x, holeLo.y}, {holeLo.x, holeHi.y});
            addPiece({holeHi.x, holeLo.y}, {hi.x, holeHi.y});
        } else {
            addPiece(lo, hi);
        }
    }

    style.color = image.color;
    style.color.a *= node.alpha;
    if (style.color.a <= 0.0f) {
        return;
    }
    style.edge = 1.0f;
    style.mode = sampled ? Mode::SPRITE : Mode::SOLID;
    if (style.kind == ShapeKind::BOX && style.radius <= 0.0f &&
        OnWholePixels(node.toScreen, drawMin, drawMin + drawSize)) {
        // Every pixel centre then lies at least half a pixel inside the
        // edges, where the box's coverage is whole: no distance to work out
        // per pixel, the same picture.
        style.kind = ShapeKind::NONE;
    }
    const ImageFill::Shape fill =
        ImageFill::Compute(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount);
    for (int p = 0; p < fill.count; ++p) {
        const ImageFill::Polygon& piece = fill.pieces[p];
        UiVertex fan[8];
        for (int i = 0; i < piece.count; ++i) {
            const glm::vec2 unit = piece.points[i];
            fan[i] = ShapeVertex(node.toScreen, drawMin + unit * drawSize, {unit.x, 1.0f - unit.y}, style);
            if (gradient) {
                fan[i].color *= glm::mix(gradient->bottom, gradient->top, unit.y);
            }
        }
        out.AddFan(fan, piece.count, texture, sprite);
    }
}

void UiBatcher::AddText(const Text& text, const Node& node, UiDrawList& out) {
    if (text.text.empty() || text.fontSize <= 0.0f) {
        return;
    }
    const std::shared_ptr<Font> font = text.ResolvedFont();
    if (!font) {
        return;
    }
    const glm::mat3& m = node.toScreen;
    // The root of the determinant is the geometric mean of the two axis scales: 2 by 0.5 counts as
    // 1. Rotation does not change it, and abs covers mirrored widgets.
    const float pixelsPerUnit = std::sqrt(std::abs(m[0][0] * m[1][1] - m[1][0] * m[0][1]));
    // The canvas scale is divided out so that only the element's own scale is stepped. With canvas
    // scale 1.5 and element scale 1.3 this is 1.5 * 1.41 = 2.12, so font size 20 rasterises at 42
    // pixels.
    const float rasterScale = canvasScale_ * RasterScale(pixelsPerUnit / canvasScale_);
    const int pixelSize =
        std::min(static_cast<int>(std::lround(text.fontSize * rasterScale)), GlyphAtlas::MAX_PIXEL_SIZE);
    if (pixelSize < 1) {
        return;
    }
    // Layout runs in raster pixels; `unit` converts them to the widget's local units.
    const float unit = text.fontSize / pixelSize;
    TextLayout::Settings settings;
    settings.size = static_cast<float>(pixelSize);
    settings.box = node.size / unit;
    settings.alignment = text.alignment;
    settings.wrap = text.wrap;
    settings.lineSpacing = text.lineSpacing;
    settings.snap = true;
    layout_.Build(*font, text.text, settings);

    // Text top-left in local units; when the widget is not turned, move it
    // onto whole pixels so glyph texels land on screen pixels.
    const glm::vec2 origin(0.0f, node.size.y);
    glm::vec2 snap(0.0f);
    if (AxisAligned(m)) {
        const glm::vec2 screen = UiLayout::Apply(m, origin);
        // A top-left corner at x = 10.3 gives a shift of -0.3, added to each vertex after the
        // transform.
        snap = glm::round(screen) - screen;
    }
    // Converted to raster pixels: a width of 2 units at 0.5 units per pixel is 4. A width that
    // rounds to 0 drops the outline pass.
    const int outline = std::max(0, static_cast<int>(std::lround(text.outlineWidth / unit)));
    GlyphRun run{pixelSize, 0, unit, m, origin, snap, text.color, node.clip};
    // Passes run back to front: shadow, outline, then face. The shadow uses the outline width as
    // well, so it matches the thickened letters.
    if (text.shadowColor.a > 0.0f) {
        run.outline = outline;
        run.origin = origin + text.shadowOffset;
        run.color = text.shadowColor;
        run.color.a *= node.alpha;
        AddGlyphs(run, out);
    }
    // Undoes the shadow's offset before the remaining passes.
    run.origin = origin;
    if (outline > 0 && text.outlineColor.a > 0.0f) {
        run.outline = outline;
        run.color = text.outlineColor;
        run.color.a *= node.alpha;
        AddGlyphs(run, out);
    }
    run.outline = 0;
    run.color = text.color;
    run.color.a *= node.alpha;
    AddGlyphs(run, out);
}

void UiBatcher::AddGlyphs(const GlyphRun& run, UiDrawList& out) {
    if (run.color.a <= 0.0f) {
        return;
    }
    for (const TextLayout::PlacedGlyph& placed : layout_.Glyphs()) {
        // The font comes from the placed glyph because characters the text's font lacks may use a
        // system font. The outline width is part of the request, so each pass gets its own bitmap.
        const GlyphAtlas::Glyph& g = atlas_.Get(*placed.font, placed.glyph, run.pixelSize, run.outline);
        if (g.page < 0) {
            continue;
        }
        const float x0 = placed.x + g.left;
        const float y0 = placed.baseline + g.top;
        const float x1 = x0 + g.width;
        const float y1 = y0 + g.height;
        const glm::vec2 raster[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        // Texture coordinates are in texels of the page, not 0 to 1, and span the same width and
        // height as the raster quad.
        const float tx0 = static_cast<float>(g.x);
        const float ty0 = static_cast<float>(g.y);
        const float tx1 = tx0 + g.width;
        const float ty1 = ty0 + g.height;
        const glm::vec2 texel[4] = {{tx0, ty0}, {tx1, ty0}, {tx1, ty1}, {tx0, ty1}};
        UiVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            // Raster pixels run y down; local units run y up.
            const glm::vec2 local = run.origin + glm::vec2(raster[i].x, -raster[i].y) * run.unit;
            UiVertex& v = quad[i];
            v.position = UiLayout::Apply(run.toScreen, local) + run.snap;
            v.uv = texel[i];
            v.color = run.color;
            v.local = glm::vec2(0.0f);
            // A zero offset with a huge half size puts every vertex far inside the shape's edges.
            v.halfSize = glm::vec2(1e6f);
            v.params = {0.0f, 1.0f, static_cast<float>(Mode::GLYPH), static_cast<float>(ShapeKind::NONE)};
            v.clip = run.clip;
        }
        // The page belongs to the run's identity, so neighbouring glyphs from one page share a run
        // and a page change starts another.
        out.AddQuad(quad, TextureKind::GLYPH_PAGE, nullptr, g.page);
    }
}

void UiBatcher::AddGui(const Gui& gui, UiDrawList& out) {
    for (const Gui::Command& command : gui.Commands()) {
        const ScreenRect& r = command.rect;
        if (command.kind == Gui::Command::Kind::RECT) {
            if (r.width <= 0 || r.height <= 0 || command.color.a <= 0.0f) {
                continue;
            }
            ShapeStyle style;
            style.color = command.color;
            style.center = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            style.pxScale = {1.0f, 1.0f};
            style.halfSize = {r.width * 0.5f, r.height * 0.5f};
            style.radius = 0.0f;
            style.edge = 1.0f;
            style.mode = Mode::SOLID;
            style.kind = ShapeKind::BOX;
            style.clip = UiDrawList::NO_CLIP;
            // Commands are already in screen pixels, so the identity matrix and a pixel scale of 1
            // leave the corners unchanged.
            const glm::mat3 identity(1.0f);
            const glm::vec2 corners[4] = {
                {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
            UiVertex quad[4];
            for (int i = 0; i < 4; ++i) {
                quad[i] = ShapeVertex(identity, corners[i], {0, 0}, style);
            }
            out.AddQuad(quad, TextureKind::NONE);
        } else {
            // The rect's height is not passed on: a label starts at the top and may run below its
            // rect.
            AddLabel(r.x, r.y, r.width, command.text, command.fontSize, command.color, out);
        }
    }
}

void UiBatcher::AddLabel(float x, float y, float width, const std::string& text, int fontSize,
                         const glm::vec4& color, UiDrawList& out) {
    if (text.empty() || fontSize <= 0 || color.a <= 0.0f) {
        return;
    }
    const std::shared_ptr<Font> font = Font::Default();
    if (!font) {
        return;
    }
    // With a unit of 1 below, a font size above the atlas limit really draws smaller, unlike in
    // AddText.
    const int pixelSize = std::min(fontSize, GlyphAtlas::MAX_PIXEL_SIZE);
    TextLayout::Settings settings;
    settings.size = static_cast<float>(pixelSize);
    settings.box = {std::max(width, 0.0f), 0.0f};
    settings.wrap = width > 0 ? TextWrap::WRAP : TextWrap::OVERFLOW;
    settings.snap = true;
    layout_.Build(*font, text, settings);
    // Screen pixels are local units flipped to y up, with the origin on a whole pixel.
    const glm::mat3 toScreen(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0),
                             glm::vec3(glm::round(glm::vec2(x, y)), 1));
    // The position sits in the matrix, so origin and snap are zero. AddGlyphs negates y and the
    // matrix flips it back: raster (3, 5) becomes local (3, -5) and lands 3 right of and 5 below
    // the rounded corner.
    const GlyphRun run{pixelSize,          0, 1.0f, toScreen, glm::vec2(0.0f), glm::vec2(0.0f), color,
                       UiDrawList::NO_CLIP};
    AddGlyphs(run, out);
}

} // namespace engine
