#pragma once

#include "engine/core/Component.h"

namespace game {

// On a camera: that camera's picture is drawn without the scene fog (the
// interface cameras, whose objects sit far from the arena).
class DisableFog : public engine::Component {
protected:
    void OnBeforeCameraRender(engine::Camera& camera) override;
    void OnAfterCameraRender(engine::Camera& camera) override;
};

} // namespace game
