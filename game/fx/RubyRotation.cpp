/*
 * Multiplies the small turn on from the right, so the spin follows the object's own axis even when
 * it is tilted.
 */
#include "game/fx/RubyRotation.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void RubyRotation::OnPhysicsStep() {
    engine::Transform& t = GetTransform();
    const glm::quat turn = glm::angleAxis(glm::radians(RotationSpeedAndSide), glm::vec3(0, 1, 0));
    t.SetLocalRotation(t.GetLocalRotation() * turn);
}

} // namespace game
