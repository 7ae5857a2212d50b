#include "game/fx/AnimatedButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

void AnimatedButton::OnEnable() {
    engine::Button* button = Get<engine::Button>();
    if (!button) {
        return;
    }
    downId_ = button->onPointerDown.Add([this] { Press(true); }, GetLifetime());
    upId_ = button->onPointerUp.Add([this] { Press(false); }, GetLifetime());
}

void AnimatedButton::OnDisable() {
    if (engine::Button* button = Get<engine::Button>()) {
        button->onPointerDown.Remove(downId_);
        button->onPointerUp.Remove(upId_);
    }
    // A panel closed under a held finger never sees the release; it must not
    // open again shrunk.
    if (pressed_) {
        Press(false);
    }
}

void AnimatedButton::Press(bool pressed) {
    pressed_ = pressed;
    GetTransform().SetLocalScale(glm::vec3(pressed ? scaleTo : 1.0f));
}

} // namespace game
