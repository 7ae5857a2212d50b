#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

// Fades and gates a whole subtree of widgets. Alphas multiply down nested
// groups; a disabled group has no effect.
class CanvasGroup : public Component {
public:
    // Designer settings.
    float alpha = 1.0f;         // 0..1, multiplies every colour drawn in the subtree
    bool interactable = true;   // buttons in the subtree accept clicks
    bool blocksRaycasts = true; // the subtree counts for hit tests

    // Product of the alphas of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const SceneObject& object);
    // False when an enabled group on `object` or above says so.
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);
};

} // namespace engine
