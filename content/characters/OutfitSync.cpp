/*
 * Copies material slot 0 of one renderer to a list of others, at start and again when the source's
 * material is replaced.
 */
#include "content/characters/OutfitSync.h"

#include "engine/render/MeshRenderer.h"

namespace content {

void OutfitSync::Apply() {
    if (!source) {
        return;
    }
    applied_ = source->GetSharedMaterial(0);
    for (const auto& follower : followers) {
        if (follower) {
            follower->SetSharedMaterial(0, applied_);
        }
    }
}

void OutfitSync::OnStart() {
    Apply();
}

void OutfitSync::OnAfterUpdate() {
    // Compares pointers, so editing the same material in place triggers no copy.
    if (source && source->GetSharedMaterial(0) != applied_) {
        Apply();
    }
}

} // namespace content
