#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

namespace {

// Every attribute at t of the way from a to b. The rasteriser interpolates
// them linearly across the screen, so a vertex on an edge carries what the
// pixels there would have had; the flat ones are the same at both ends.
UiVertex Between(const UiVertex& a, const UiVertex& b, float t) {
    UiVertex v = a;
    v.position = glm::mix(a.position, b.position, t);
    v.uv = glm::mix(a.uv, b.uv, t);
    v.color = glm::mix(a.color, b.color, t);
    v.local = glm::mix(a.local, b.local, t);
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

} // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    runs_.clear();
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
    if (!runs_.empty() && runs_.back().variant == variant) {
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
    }
    Run& run = RunFor(VariantOf(vertices[0]), texture, sprite, page);
    for (int i = 1; i + 1 < count; ++i) {
        vertices_.push_back(vertices[0]);
        vertices_.push_back(vertices[i]);
        vertices_.push_back(vertices[i + 1]);
    }
    run.count += 3 * (count - 2);
}

void UiDrawList::AddQuad(const UiVertex (&corners)[4], TextureKind texture,
                         const std::shared_ptr<const Sprite>& sprite, int page) {
    AddFan(corners, 4, texture, sprite, page);
}

} // namespace engine
