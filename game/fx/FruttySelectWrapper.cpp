/*
 * Records the rest placement at start, then animates position, height and rotation with three
 * separate tweens. The bob and the breath loop by themselves, while the spin starts its successor
 * on completion. OnStart must have run before animating or resetting, since both use the recorded
 * values.
 */
#include "game/fx/FruttySelectWrapper.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

void FruttySelectWrapper::OnStart() {
    const engine::Transform& t = GetTransform();
    defaultPosition = t.GetPosition();
    defaultScale = t.GetLocalScale();
    defaultRotation = t.GetLocalEulerAngles();
}

void FruttySelectWrapper::ResetTransform() {
    movementTween.Kill();
    scaleTween.Kill();
    rotationTween.Kill();
    engine::Transform& t = GetTransform();
    t.SetPosition(defaultPosition);
    t.SetLocalScale(defaultScale);
    t.SetLocalEulerAngles(defaultRotation);
}

// Call ResetTransform before starting again: the handles are overwritten here, and ResetTransform
// can kill only the tweens they refer to.
void FruttySelectWrapper::StartAnimating() {
    engine::Transform& t = GetTransform();
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    movementTween = tweens.MoveY(t, t.GetPosition().y + BOB_HEIGHT, BOB_TIME)
                        .SetLoops(-1, engine::LoopType::YOYO)
                        .SetEase(engine::Ease::IN_OUT_SINE);
    scaleTween = tweens.ScaleY(t, defaultScale.y * BREATH, BREATH_TIME)
                     .SetLoops(-1, engine::LoopType::YOYO)
                     .SetEase(engine::Ease::LINEAR);
    StartRotationTween();
}

void FruttySelectWrapper::StartRotationTween() {
    engine::Transform& t = GetTransform();
    // Each spin aims from the present angle; 1080 degrees is three full turns, so the holder ends
    // facing as it began.
    const glm::vec3 now = t.GetLocalEulerAngles();
    engine::Ref<FruttySelectWrapper> self = this;
    rotationTween =
        engine::Engine::Current()
            .tweens
            .LocalRotate(t, {now.x, now.y + SPIN_DEGREES, now.z}, SPIN_TIME, engine::RotateMode::BEYOND_360)
            .SetEase(engine::Ease::IN_OUT_BACK, 1.0f)
            .SetDelay(SPIN_PAUSE)
            .OnComplete([self] {
                // The wrapper may be gone by the time the spin completes.
                if (self) {
                    self->StartRotationTween();
                }
            });
}

} // namespace game
