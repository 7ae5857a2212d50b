#include "game/camera/FollowAcrossGround.h"

#include "engine/core/SceneObject.h"

namespace game {

void FollowAcrossGround::OnAfterUpdate() {
    if (engine::SceneObject* followed = objectToFollow.Get()) {
        engine::Transform& self = GetTransform();
        const glm::vec3 over = followed->GetTransform().GetPosition();
        self.SetPosition({over.x, self.GetPosition().y, over.z});
    }
}

} // namespace game
