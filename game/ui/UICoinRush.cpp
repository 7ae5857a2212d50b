/*
 * Spawns copies of a coin template scattered around a start point and sends them to an end point.
 * Each coin is one chain of two tweens, with the slide created only when that coin's own pop-in
 * completes.
 */
#include "game/ui/UICoinRush.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace game {

namespace {
constexpr float SCATTER = 40.0f; // canvas units around the start, on each axis
constexpr float POP_TIME = 0.12f;
constexpr float MIN_SLIDE = 0.4f;
constexpr float MAX_SLIDE = 0.8f;
} // namespace

void UICoinRush::RushCoins(int amount) {
    const engine::SceneObject* source = coinImage.Get();
    const engine::RectTransform* start = startPosition.Get();
    const engine::RectTransform* end = endPosition.Get();
    if (!source || !start || !end) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    // Read once, so coins still popping in head for this spot even if the end marker moves
    // meanwhile.
    const glm::vec2 target = end->anchoredPosition;
    // A negative amount gives no coins, and 55 gives 40.
    const int count = std::clamp(amount, 0, MAX_COINS);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy = eng.world.Spawn(*source, &GetTransform());
        copy.SetActive(true);
        copy.GetTransform().SetLocalScale(glm::vec3(0.0f));
        engine::RectTransform* rect = copy.Get<engine::RectTransform>();
        if (!rect) {
            continue;
        }
        const float x = eng.random.Range(-SCATTER, SCATTER);
        const float y = eng.random.Range(-SCATTER, SCATTER);
        rect->anchoredPosition = start->anchoredPosition + glm::vec2(x, y);
        // The callback runs after this method has returned, so it holds a Ref and tests it; a coin
        // destroyed during its pop-in then gets no slide.
        engine::Ref<engine::RectTransform> coin = rect;
        engine::UiTweens::PopIn(copy.GetTransform(), POP_TIME).OnComplete([coin, target] {
            if (coin) {
                engine::UiTweens::MoveAnchored(*coin, target,
                                               engine::Engine::Current().random.Range(MIN_SLIDE, MAX_SLIDE))
                    .SetEase(engine::Ease::LINEAR);
            }
        });
    }
}

} // namespace game
