/*
 * Starts an endless swing about the local y axis on enabling and kills it on disabling.
 */
#include "game/fx/FireworkRotator.h"

#include "engine/core/Engine.h"

namespace game {

void FireworkRotator::OnEnable() {
    engine::Transform& t = GetTransform();
    const glm::vec3 angles = t.GetLocalEulerAngles();
    // Sets the starting end of the swing, keeping x and z: with 30 the sweep runs from 30 to -30
    // and back.
    t.SetLocalEulerAngles({angles.x, rotationInterval, angles.z});
    rotationTween = engine::Engine::Current()
                        .tweens.LocalRotate(t, {angles.x, -rotationInterval, angles.z}, time)
                        .SetEase(engine::Ease::LINEAR)
                        .SetLoops(-1, engine::LoopType::YOYO);
}

void FireworkRotator::OnDisable() {
    rotationTween.Kill();
}

} // namespace game
