/*
 * Sets up a stage and its orthographic camera as siblings under one parent, so that the stage's
 * scale doesn't reach the camera, and returns the stage for the caller to fill.
 */
#include "content/ui/PanelStage.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/RectTransform.h"
#include "game/match/DisableFog.h"

namespace content {

engine::SceneObject& AddPanelStage(engine::World& world, engine::Transform& parent,
                                   engine::SceneObject& panel, const PanelStageDef& def) {
    engine::SceneObject& stage = world.Create(def.stageName, &parent);
    stage.GetTransform().SetLocalPosition(def.position);
    stage.GetTransform().SetLocalScale(glm::vec3(def.scale));

    engine::SceneObject& eye = world.Create(def.cameraName, &parent);
    eye.GetTransform().SetLocalPosition(def.position + glm::vec3(0, 0, -10));
    auto& camera = eye.Add<engine::Camera>();
    camera.orthographic = true;
    // With the stage 10 units away, these planes leave 9 units of depth in front of it and 10
    // behind.
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 20.0f;
    auto& fit = eye.Add<engine::PanelCamera>();
    fit.panel = panel.Get<engine::RectTransform>();
    fit.layerMask = 1u << def.layer;
    fit.overUi = true;
    // Must equal the stage's scale, so one stage unit covers one canvas unit.
    fit.worldUnitsPerCanvasUnit = def.scale;
    eye.Add<game::DisableFog>();
    stage.SetLayer(def.layer);
    eye.SetLayer(def.layer);
    return stage;
}

} // namespace content
