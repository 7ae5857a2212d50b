#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/combat/RunnerTrigger.h"

namespace game {

// A coin on a quest road: spins until the runner collects it.
class Coin : public RunnerTrigger {
public:
    engine::Ref<engine::SceneObject> coinBody; // the spinning visual
    // Set when collected; a coin is collected once.
    bool activated = false;
    engine::Tween spinTween;

    // Plays the pickup at Var::coinPitch and raises it (up to Var::maxCoinPitch), shrinks the coin away
    // (0.2 s), then adds one coin to the store and destroys it.
    void CollectCoin();
    // Collects the coin unless that was done already.
    void RunnerEntered(Player& runner) override;

protected:
    void OnStart() override;
    void OnDisable() override;
};

} // namespace game
