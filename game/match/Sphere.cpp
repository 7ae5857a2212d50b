/*
 * Copies the player's x and z every frame; without a match or player the object stays put.
 */
#include "game/match/Sphere.h"

#include "engine/core/SceneObject.h"
#include "game/combat/Player.h"
#include "game/match/MainController.h"

namespace game {

void Sphere::OnUpdate() {
    const MainController* match = MainController::instance.Get();
    const Player* player = match ? match->player.Get() : nullptr;
    if (!player) {
        return;
    }
    const glm::vec3 target = player->GetTransform().GetPosition();
    engine::Transform& t = GetTransform();
    // With the player at (3, 1, 40) and this object at height 5, the result is (3, 5, 40).
    t.SetPosition({target.x, t.GetPosition().y, target.z});
}

} // namespace game
