/*
 * Combines the settings of the groups at and above an object. The three queries share one walk up
 * the parents and start from 1 or true, so a widget without groups is unaffected. Nothing is
 * cached; each call sees the current flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
template <class Fn> void ForEachGroup(const SceneObject& object, Fn&& fn) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->Object().Components()) {
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) {
                fn(*group);
            }
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Clamped per group, so an alpha of 1.5 cannot make up for a 0.5 above it.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

} // namespace engine
