#pragma once

#include "game/fx/FruttyFace.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class AnimatorController;
class SceneObject;
class World;
} // namespace engine

namespace content {

// Where a face sits on a frutty and what it shows. The face is designed at
// unit size (eyes about 0.6 apart); `scale` fits it to the frutty.
struct FaceDef {
    glm::vec3 position{0.0f, 0.0f, 0.2f}; // in the frutty's local units
    float scale = 0.2f;
    glm::vec3 rotation{0.0f}; // degrees; the face looks along its +z
    game::FruttyFace::Expression expression = game::FruttyFace::Expression::SMILE;
};

// Adds a "Face" child to `frutty` (eyes, brows and mouth under an Animator
// playing FaceController()) and a FruttyFace on `frutty` wired to it.
game::FruttyFace& BuildFruttyFace(engine::World& world, engine::SceneObject& frutty, const FaceDef& def);

// One state per expression, named after it and reached by its trigger from
// any state; DEFAULT (a plain face) is the default. Every face blinks.
std::shared_ptr<const engine::AnimatorController> FaceController();

} // namespace content
