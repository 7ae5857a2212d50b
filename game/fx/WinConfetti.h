#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// The confetti show of a won duel: five bursts one after another (the last
// four each with an explosion sound), then two
// sprays that stop emitting 10 s after the start (their confetti in the air
// still lands). The match controller holds several and plays one at random.
class WinConfetti : public engine::Component {
public:
    // Seconds from ShowConfetti at which confettiTwo..confettiFive go off.
    static constexpr float BURST_TIMES[4] = {0.2f, 0.4f, 0.7f, 0.8f};
    static constexpr float SPRAY_TIME = 1.5f;
    static constexpr float SPRAY_STOP_TIME = 10.0f;

    // Designer settings: inactive objects whose particle emitters play when activated.
    engine::Ref<engine::SceneObject> confettiOne;
    engine::Ref<engine::SceneObject> confettiTwo;
    engine::Ref<engine::SceneObject> confettiThree;
    engine::Ref<engine::SceneObject> confettiFour;
    engine::Ref<engine::SceneObject> confettiFive;
    engine::Ref<engine::SceneObject> confettiSpray1;
    engine::Ref<engine::SceneObject> confettiSpray2;

    void ShowConfetti();
};

} // namespace game
