#include "game/combat/AimerMover.h"

#include "engine/core/Engine.h"

namespace game {

void AimerMover::OnCreate() {
    defaultPosition = GetTransform().GetLocalPosition();
}

void AimerMover::StartMoving() {
    movingTween.Kill();
    defaultPosition = GetTransform().GetLocalPosition();
    glm::vec3 end = defaultPosition;
    if (moveX) {
        end.x = moveTo.x;
    }
    if (moveY) {
        end.y = moveTo.y;
    }
    if (moveZ) {
        end.z = moveTo.z;
    }
    // Yoyo: every second sweep runs backwards, easing included, so the marker
    // slows and speeds up the same way in both directions.
    movingTween = engine::Engine::Current()
                      .tweens.LocalMove(GetTransform(), end, time)
                      .SetEase(easing)
                      .SetLoops(-1, engine::LoopType::YOYO);
}

void AimerMover::OnDisable() {
    movingTween.Kill();
    GetTransform().SetLocalPosition(defaultPosition);
}

} // namespace game
