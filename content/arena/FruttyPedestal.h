#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class FruttySelectCylinder;
}

namespace content {

// The slim pedestal beside the player on which the frutty shop floats the
// selected frutty (the camera's frutty-select viewpoint looks at it).
// `position` is the middle of its top, in `parent`'s space (null: the scene).
game::FruttySelectCylinder& BuildFruttyPedestal(engine::World& world, engine::Transform* parent,
                                                const glm::vec3& position);

} // namespace content
