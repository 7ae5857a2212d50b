#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

namespace game {

// A burst of coins that pop in around one point and slide to another. Its
// parent is also where the hub's coin flights (UIController::ClaimCoins) put
// their coins, so it sits in the top-most layer of the interface.
class UICoinRush : public UIScreen {
public:
    static constexpr int MAX_COINS = 40;

    // Designer settings.
    engine::Ref<engine::SceneObject> coinImage; // template of one coin image
    engine::Ref<engine::RectTransform> endPosition;
    engine::Ref<engine::RectTransform> startPosition;

    // 0..MAX_COINS coins around `startPosition` that each pop in (0.12 s)
    // and slide to `endPosition` over 0.4..0.8 s. The copies stay.
    void RushCoins(int amount);
};

} // namespace game
