/*
 * Stops the first runner at the gate through Player::ReachFinish and hands it a callback that
 * plays the fence sound and swings the fence open.
 */
#include "game/match/QuestFinishedTrigger.h"

#include "engine/core/Engine.h"
#include "game/combat/Player.h"
#include "game/services/SoundSingleton.h"

namespace game {

void QuestFinishedTrigger::ReleaseFence() {
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->PlaySound("open_fence");
    }
    engine::SceneObject* gate = fence.Get();
    if (!gate) {
        return;
    }
    engine::Transform& t = gate->GetTransform();
    // The current y and z are fed back into the target, so only x turns, to -180.
    const glm::vec3 euler = t.GetLocalEulerAngles();
    engine::Engine::Current()
        .tweens.LocalRotate(t, glm::vec3(-180.0f, euler.y, euler.z), 1.5f)
        .SetEase(engine::Ease::OUT_BOUNCE);
}

void QuestFinishedTrigger::RunnerEntered(Player& runner) {
    if (activated) {
        return;
    }
    activated = true;
    // The callback runs later, so it holds a Ref and checks that this trigger still exists.
    runner.ReachFinish([gate = engine::Ref<QuestFinishedTrigger>(this)] {
        if (gate) {
            gate->ReleaseFence();
        }
    });
}

} // namespace game
