#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

// The coin counter. Shows the stored balance from the scene's start and
// changes only through UpdateCoins, which rolls the shown number to the
// stored one; flying coins aim at `coinIcon` (UIEffects::GetWorldPosition).
class UICoins : public UIScreen {
public:
    static constexpr float ROLL_TIME = 0.3f; // seconds

    // Designer settings.
    engine::Ref<engine::Text> coinCount; // the shown balance, a decimal integer
    engine::Ref<engine::RectTransform> coinIcon;

    // Rolls from the number shown now (also mid-roll) to Var::GetPlayerCoins().
    void UpdateCoins();

protected:
    void OnStart() override;

private:
    engine::Tween roll_;
};

} // namespace game
