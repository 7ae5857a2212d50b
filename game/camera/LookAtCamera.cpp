/*
 * Turns the object towards the camera once per frame; the camera is looked up anew each time, so a
 * replaced rig is picked up without any registration.
 */
#include "game/camera/LookAtCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraMover.h"
#include "game/match/MainController.h"

namespace game {

namespace {

const engine::Transform* MainCameraTransform() {
    if (CameraMover* rig = CameraMover::instance.Get()) {
        return &rig->GetTransform();
    }
    if (MainController* controller = MainController::instance.Get()) {
        if (engine::Camera* camera = controller->mainCamera.Get()) {
            return &camera->GetTransform();
        }
    }
    return nullptr;
}

} // namespace

void LookAtCamera::OnAfterUpdate() {
    if (const engine::Transform* camera = MainCameraTransform()) {
        // Only the camera's position counts, not where it looks.
        GetTransform().LookAt(camera->GetPosition());
    }
}

} // namespace game
