#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    vertices_.clear();
    runs_.clear();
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
    if (count < 3) {
        return;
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
