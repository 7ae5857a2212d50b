/*
 * Switches its object off at start when the `android` setting and the actual platform disagree.
 */
#include "game/fx/ActivateByPlatform.h"

#include "engine/core/SceneObject.h"
#include "game/data/Var.h"

namespace game {

void ActivateByPlatform::OnStart() {
    if (android != Var::IsAndroid()) {
        Object().SetActive(false);
    }
}

} // namespace game
