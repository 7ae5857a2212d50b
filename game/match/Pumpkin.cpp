/*
 * On start, activates one randomly picked body and sets the whole object pulsing; with an empty
 * list only the pulse runs.
 */
#include "game/match/Pumpkin.h"

#include "engine/core/Engine.h"

namespace game {

namespace {
const glm::vec3 PULSE_SCALE{0.9f, 0.9f, 1.1f};
constexpr float PULSE_TIME = 1.0f; // seconds each way
} // namespace

void Pumpkin::OnStart() {
    engine::Engine& eng = engine::Engine::Current();
    if (!availableBodies.empty()) {
        const int pick = eng.random.Range(0, static_cast<int>(availableBodies.size()));
        if (engine::SceneObject* body = availableBodies[pick].Get()) {
            body->SetActive(true);
        }
    }
    // Scales to PULSE_SCALE in 1 s and back in the next, so one breath lasts 2 s, endlessly.
    eng.tweens.Scale(GetTransform(), PULSE_SCALE, PULSE_TIME)
        .SetEase(engine::Ease::LINEAR)
        .SetLoops(-1, engine::LoopType::YOYO);
}

} // namespace game
