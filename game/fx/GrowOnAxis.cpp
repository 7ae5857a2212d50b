/*
 * On enabling, sets each chosen axis to 1 and tweens it to the scale it had.
 */
#include "game/fx/GrowOnAxis.h"

#include "engine/core/Engine.h"

namespace game {

void GrowOnAxis::OnEnable() {
    engine::Transform& t = GetTransform();
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    if (zAxis) {
        defaultScale = t.GetLocalScale().z;
        t.SetLocalScale({t.GetLocalScale().x, t.GetLocalScale().y, 1.0f});
        tweens.ScaleZ(t, defaultScale, GROW_TIME);
    }
    if (yAxis) {
        // With both axes chosen this replaces the z scale recorded above, so the field ends up
        // holding y.
        defaultScale = t.GetLocalScale().y;
        t.SetLocalScale({t.GetLocalScale().x, 1.0f, t.GetLocalScale().z});
        tweens.ScaleY(t, defaultScale, GROW_TIME);
    }
}

} // namespace game
