#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

namespace {

// Every attribute at t of the way from a to b. The rasteriser interpolates
// them linearly across the screen, so a vertex on an edge carries what the
// pixels there would have had; the flat ones are the same at both ends.
UiVertex Between(const UiVertex& a, const UiVertex& b, float t) {
    // In this form equal ends give back exactly their value.
    const auto lerp = [t](const auto& from, const auto& to) { return from + (to - from) * t; };
    UiVertex v = a;
    v.position = lerp(a.position, b.position);
    v.uv = lerp(a.uv, b.uv);
    v.color = lerp(a.color, b.color);
    v.local = lerp(a.local, b.local);
    return v;
}

// Cuts the convex polygon in[0..count) to the side of an axis line where
// sign * (position[axis] - at) <= 0; returns the new count.
int CutAt(const UiVertex* in, int count, UiVertex* out, int axis, float at, float sign) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % count];
        const float da = sign * (a.position[axis] - at);
        const float db = sign * (b.position[axis] - at);
        if (da <= 0.0f) {
            out[kept++] = a;
        }
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            UiVertex& v = out[kept++];
            v = Between(a, b, da / (da - db));
            v.position[axis] = at; // exactly, whatever the rounding of a long edge
        }
    }
    return kept;
}

// Whether the convex polygon holds every corner of the screen, so every pixel.
bool CoversScreen(const UiVertex* polygon, int count, glm::vec2 screen) {
    const auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    float doubleArea = 0.0f;
    for (int i = 0; i < count; ++i) {
        doubleArea += cross(polygon[i].position, polygon[(i + 1) % count].position);
    }
    const glm::vec2 corners[4] = {{0.0f, 0.0f}, {screen.x, 0.0f}, screen, {0.0f, screen.y}};
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = polygon[i].position;
        const glm::vec2 edge = polygon[(i + 1) % count].position - a;
        for (const glm::vec2 corner : corners) {
            if (cross(edge, corner - a) * doubleArea < 0.0f) {
                return false;
            }
        }
    }
    return doubleArea != 0.0f;
}

// No clip and no shape to cut its edges: every pixel it covers is painted alike.
bool Unshaped(int variant) {
    return UiDrawList::ShapeOf(variant) == UiDrawList::ShapeKind::NONE && !UiDrawList::ClippedIn(variant);
}

// A plain colour or an opaque sprite, unshaped and with full alpha: what it
// covers shows nothing drawn before it.
bool Opaque(const UiVertex* polygon, int count, const Sprite* sprite) {
    const int variant = UiDrawList::VariantOf(polygon[0]);
    const UiDrawList::Mode mode = UiDrawList::ModeOf(variant);
    const bool opaqueFill =
        mode == UiDrawList::Mode::SOLID || (mode == UiDrawList::Mode::SPRITE && sprite && sprite->Opaque());
    if (!opaqueFill || !Unshaped(variant)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (polygon[i].color.a < 1.0f) {
            return false;
        }
    }
    return true;
}

// A plain colour, unshaped and the same at every corner: it changes every
// pixel it covers by the same step.
bool Uniform(const UiVertex* polygon, int count) {
    const int variant = UiDrawList::VariantOf(polygon[0]);
    if (UiDrawList::ModeOf(variant) != UiDrawList::Mode::SOLID || !Unshaped(variant)) {
        return false;
    }
    for (int i = 1; i < count; ++i) {
        if (polygon[i].color != polygon[0].color) {
            return false;
        }
    }
    return true;
}

} // namespace

void UiDrawList::Clear() {
    DropContents();
    covered_ = false;
    foldsDimmers_ = false;
}

void UiDrawList::DropContents() {
    vertices_.clear();
    runs_.clear();
    underTint_ = {};
}

void UiDrawList::SetScreen(int width, int height) {
    screen_ = {static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))};
}

int UiDrawList::VariantOf(const UiVertex& vertex) {
    const int mode = static_cast<int>(vertex.params.z + 0.5f);
    const int shape = static_cast<int>(vertex.params.w + 0.5f);
    const glm::vec4& c = vertex.clip;
    const bool clipped = c.x > NO_CLIP.x || c.y > NO_CLIP.y || c.z < NO_CLIP.z || c.w < NO_CLIP.w;
    return mode + MODES * shape + (clipped ? MODES * SHAPES : 0);
}

UiDrawList::Run& UiDrawList::RunFor(int variant, TextureKind texture,
                                    const std::shared_ptr<const Sprite>& sprite, int page) {
    // A tinted run is drawn with its tint: nothing joins it.
    if (!runs_.empty() && runs_.back().variant == variant && runs_.back().tint == ScreenTint{}) {
        Run& last = runs_.back();
        if (texture == TextureKind::NONE) {
            return last;
        }
        if (last.texture == TextureKind::NONE) {
            last.texture = texture;
            last.sprite = sprite;
            last.page = page;
            return last;
        }
        if (last.texture == texture && last.sprite == sprite && last.page == page) {
            return last;
        }
    }
    Run& run = runs_.emplace_back();
    run.variant = variant;
    run.texture = texture;
    run.sprite = sprite;
    run.page = page;
    run.first = static_cast<int>(vertices_.size());
    return run;
}

void UiDrawList::AddTriangles(const UiVertex* vertices, int count, TextureKind texture,
                              const std::shared_ptr<const Sprite>& sprite, int page) {
    if (count <= 0) {
        return;
    }
    Run& run = RunFor(VariantOf(vertices[0]), texture, sprite, page);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    run.count += count;
}

void UiDrawList::AddFan(const UiVertex* vertices, int count, TextureKind texture,
                        const std::shared_ptr<const Sprite>& sprite, int page) {
    if (count < 3 || count > MAX_FAN) {
        return;
    }
    // A cut adds at most one corner per side of the screen.
    UiVertex cut[2][MAX_FAN + 4];
    if (screen_.x > 0.0f && screen_.y > 0.0f) {
        constexpr float MARGIN = 1.0f; // keeps the cut edges off screen
        const glm::vec2 lo(-MARGIN), hi = screen_ + MARGIN;
        bool inside = true;
        for (int i = 0; i < count && inside; ++i) {
            const glm::vec2 p = vertices[i].position;
            inside = p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
        }
        if (!inside) {
            count = CutAt(vertices, count, cut[0], 0, lo.x, -1.0f);
            count = CutAt(cut[0], count, cut[1], 0, hi.x, 1.0f);
            count = CutAt(cut[1], count, cut[0], 1, lo.y, -1.0f);
            count = CutAt(cut[0], count, cut[1], 1, hi.y, 1.0f);
            if (count < 3) {
                return;
            }
            vertices = cut[1];
        }
        // The cheap checks first: every glyph and widget passes through here.
        if (Opaque(vertices, count, sprite.get()) && CoversScreen(vertices, count, screen_)) {
            // Whatever this list held would be painted over whole.
            DropContents();
            covered_ = true;
        } else if (foldsDimmers_ && Uniform(vertices, count) && CoversScreen(vertices, count, screen_)) {
            Fold(ScreenTint::Of(vertices[0].color));
            return;
        }
    }
    Run& run = RunFor(VariantOf(vertices[0]), texture, sprite, page);
    for (int i = 1; i + 1 < count; ++i) {
        vertices_.push_back(vertices[0]);
        vertices_.push_back(vertices[i]);
        vertices_.push_back(vertices[i + 1]);
    }
    run.count += 3 * (count - 2);
}

void UiDrawList::Fold(const ScreenTint& dimmer) {
    underTint_ = underTint_.Then(dimmer);
    for (Run& run : runs_) {
        run.tint = run.tint.Then(dimmer);
    }
}

void UiDrawList::AddQuad(const UiVertex (&corners)[4], TextureKind texture,
                         const std::shared_ptr<const Sprite>& sprite, int page) {
    AddFan(corners, 4, texture, sprite, page);
}

} // namespace engine
