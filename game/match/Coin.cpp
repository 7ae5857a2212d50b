#include "game/match/Coin.h"

#include "engine/core/Engine.h"
#include "game/data/ActionSystem.h"
#include "game/data/Var.h"
#include "game/services/SoundSingleton.h"

#include <algorithm>

namespace game {

namespace {
constexpr float SPIN_TIME = 2.0f;
constexpr float SHRINK_TIME = 0.2f;
constexpr float PITCH_STEP = 0.1f;
} // namespace

void Coin::OnStart() {
    engine::SceneObject* body = coinBody.Get();
    if (!body) {
        return;
    }
    engine::Transform& t = body->GetTransform();
    const glm::vec3 euler = t.GetLocalEulerAngles();
    spinTween =
        engine::Engine::Current()
            .tweens
            .LocalRotate(t, glm::vec3(euler.x, 360.0f, euler.z), SPIN_TIME, engine::RotateMode::BEYOND_360)
            .SetEase(engine::Ease::LINEAR)
            .SetLoops(-1);
}

void Coin::OnDisable() {
    spinTween.Kill();
}

void Coin::CollectCoin() {
    // Each coin of a run sounds a step higher than the last one, up to an octave.
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->PlayWithPitch("coin", Var::coinPitch);
    }
    engine::Engine::Current().trace.Emit("coin", {{"pitch", Var::coinPitch}});
    Var::coinPitch = std::min(Var::coinPitch + PITCH_STEP, Var::maxCoinPitch);
    activated = true;
    engine::Engine::Current().tweens.Scale(GetTransform(), 0.0f, SHRINK_TIME).OnComplete([this] {
        Var::AddPlayerCoins(1);
        ActionSystem::onCoinCollected();
        GetWorld().Destroy(Object());
    });
}

void Coin::RunnerEntered(Player&) {
    if (!activated) {
        CollectCoin();
    }
}

} // namespace game
