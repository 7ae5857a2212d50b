/*
 * Records each direct child's rest pose once, then drives its position and scale with tweens on
 * enable and puts the recorded pose back on disable. The rest list links the two: enabling fills
 * it, and both walk it, skipping pieces that are gone.
 */
#include "content/throwables/BurstEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace content {

void BurstEffect::RecordRest() {
    // Later enables keep the first record, so children added afterwards don't take part.
    if (!rest_.empty()) {
        return;
    }
    for (engine::Transform* child : GetTransform().Children()) {
        rest_.push_back({&child->Object(), child->GetLocalPosition(), child->GetLocalScale()});
    }
}

void BurstEffect::OnEnable() {
    RecordRest();
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    for (const Piece& piece : rest_) {
        engine::SceneObject* object = piece.object.Get();
        if (!object) {
            continue;
        }
        engine::Transform& t = object->GetTransform();
        t.SetLocalPosition(piece.position * 0.15f);
        t.SetLocalScale(piece.scale * 0.3f);
        const glm::vec3 end = piece.position * spread - glm::vec3(0, fall, 0);
        tweens.LocalMove(t, end, duration).SetEase(engine::Ease::OUT_CUBIC);
        // With duration 0.6, a piece grows until 0.12 s, holds, then shrinks from 0.24 s to 0.6 s.
        tweens.Scale(t, piece.scale, duration * 0.2f).SetEase(engine::Ease::OUT_BACK);
        tweens.Scale(t, glm::vec3(0.0f), duration * 0.6f)
            .SetDelay(duration * 0.4f)
            .SetEase(engine::Ease::IN_QUAD);
    }
    if (destroyWhenDone) {
        tweens.DelayedCall(duration, [this] { GetWorld().Destroy(Object()); }).SetLink(GetLifetime());
    }
}

void BurstEffect::OnDisable() {
    if (!engine::Engine::Exists()) {
        return;
    }
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    for (const Piece& piece : rest_) {
        if (engine::SceneObject* object = piece.object.Get()) {
            // Tweens go first, or one still running would overwrite the restored pose.
            tweens.KillTarget(*object);
            object->GetTransform().SetLocalPosition(piece.position);
            object->GetTransform().SetLocalScale(piece.scale);
        }
    }
}

} // namespace content
