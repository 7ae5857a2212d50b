#pragma once

#include "engine/ui/PanelCamera.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace content {

// Where 3D models are shown inside an interface panel: a stage far from
// every scene's camera, seen by its own orthographic camera fitted to the
// panel and drawn over the interface, without fog.
struct PanelStageDef {
    std::string stageName;
    std::string cameraName;
    glm::vec3 position{0.0f}; // of the stage, local to the parent
    float scale = 0.01f;      // world units per canvas unit: the stage is laid out in the panel's units
    int layer = engine::PanelCamera::INTERFACE_LAYER; // the only render layer the camera draws
};

// The stage object; what is put under it must be moved to the stage's layer
// to be seen. The camera sits 10 world units in front of it under the same
// parent, fitted to `panel`'s rect.
engine::SceneObject& AddPanelStage(engine::World& world, engine::Transform& parent,
                                   engine::SceneObject& panel, const PanelStageDef& def);

} // namespace content
