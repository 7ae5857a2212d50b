#include "game/match/QuestRoad.h"

#include "engine/core/Engine.h"

namespace game {

void QuestRoad::DestroyItself(float delay) {
    engine::Engine::Current()
        .tweens.DelayedCall(delay, [this] { GetWorld().Destroy(Object()); })
        .SetLink(GetLifetime());
}

} // namespace game
