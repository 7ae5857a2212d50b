/*
 * Snaps this object to the followed one without smoothing, and keeps the last placement once that
 * object is gone.
 */
#include "game/camera/FollowObject.h"

#include "engine/core/SceneObject.h"

namespace game {

void FollowObject::OnAfterUpdate() {
    if (engine::SceneObject* followed = objectToFollow.Get()) {
        engine::Transform& self = GetTransform();
        self.SetPosition(followed->GetTransform().GetPosition());
        self.SetRotation(followed->GetTransform().GetRotation());
    }
}

} // namespace game
