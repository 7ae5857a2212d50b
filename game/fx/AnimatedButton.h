#pragma once

#include "engine/core/Component.h"

namespace game {

// Press feedback for a button: while a finger holds the engine::Button on
// this object, the object's local scale is `scaleTo` on every axis; on
// release it is 1 again. Instant, no tween. Needs an engine::Button on the
// same object (without one it does nothing).
class AnimatedButton : public engine::Component {
public:
    // Designer settings.
    float scaleTo = 0.95f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(bool pressed);

    int downId_ = 0;
    int upId_ = 0;
    bool pressed_ = false;
};

} // namespace game
