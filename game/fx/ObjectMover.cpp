/*
 * Shuttles its object between its local position and a target while enabled.
 */
#include "game/fx/ObjectMover.h"

#include "engine/core/Engine.h"

namespace game {

void ObjectMover::OnEnable() {
    defaultPosition = GetTransform().GetLocalPosition();
    // An unselected axis keeps its start value: from (1, 2, 3) towards (9, 9, 9) with only moveY,
    // the target is (1, 9, 3).
    const glm::vec3 target{moveX ? moveTo.x : defaultPosition.x, moveY ? moveTo.y : defaultPosition.y,
                           moveZ ? moveTo.z : defaultPosition.z};
    movingTween = engine::Engine::Current()
                      .tweens.LocalMove(GetTransform(), target, time)
                      .SetEase(easing)
                      .SetLoops(-1, engine::LoopType::YOYO);
}

void ObjectMover::OnDisable() {
    movingTween.Kill();
    // Without this the next enabling would record a midway point as the start.
    GetTransform().SetLocalPosition(defaultPosition);
}

} // namespace game
