/*
 * Chains two linear tweens on world x, the second started when the first completes, so `done`
 * comes 0.8 s after the call.
 */
#include "game/combat/DodgeStep.h"

#include "engine/core/Transform.h"
#include "game/data/Eng.h"

namespace game {

void DodgeStep::Run(engine::Transform& body, std::function<void()> done) {
    Eng()
        .tweens.MoveX(body, X, TIME)
        .SetEase(engine::Ease::LINEAR)
        .OnComplete([&body, done = std::move(done)] {
            Eng().tweens.MoveX(body, 0.0f, TIME).SetEase(engine::Ease::LINEAR).OnComplete(done);
        });
}

} // namespace game
