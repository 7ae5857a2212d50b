/*
 * Schedules delayed calls on the current engine's tweens, tied to the component's lifetime.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Tween Component::After(float seconds, std::function<void()> action) const {
    return Engine::Current().tweens.DelayedCall(seconds, std::move(action)).SetLink(GetLifetime());
}

} // namespace engine
