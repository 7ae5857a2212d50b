/*
 * The swing is measured from the object's world height at start, so anything that places it must
 * run before then.
 */
#include "game/fx/RubyFloat.h"

#include "engine/core/Engine.h"

namespace game {

void RubyFloat::OnStart() {
    engine::Transform& t = GetTransform();
    engine::Engine::Current()
        .tweens.MoveY(t, t.GetPosition().y + moveInterval, moveTime)
        .SetEase(engine::Ease::IN_OUT_QUAD)
        .SetLoops(-1, engine::LoopType::YOYO);
}

} // namespace game
