#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIScreen.h"

#include <glm/glm.hpp>

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace game {

// The experience bar of the victory screen. It names the level the player is
// working towards (one above the stored level) and fills with the experience
// gained inside the current level. UpdateBar pays the won level out into the
// store and fills the bar, levelling up (bounce, bonus panel, confetti, next
// level stored, +2 strength on even levels) as often as the experience
// reaches a level's end. Traces {"event":"payout","coins","exp"} and
// {"event":"levelup","level"} (the new stored level).
class UILevelBar : public UIScreen {
public:
    // Seconds.
    static constexpr float FILL_TIME = 0.4f;
    static constexpr float BOUNCE_UP_TIME = 0.05f;
    static constexpr float BOUNCE_DOWN_TIME = 0.15f;
    static constexpr float BOUNCE_SCALE = 1.1f;
    static constexpr float STATUS_MOVE_TIME = 0.45f;
    static constexpr float STATUS_FADE_TIME = 0.4f;
    static constexpr float STATUS_DROP = 100.0f; // canvas units the bonus panel drops in from
    // Placement of the confetti burst copied under the bar at a level-up.
    static constexpr float CONFETTI_SCALE = 350.0f;
    static constexpr float CONFETTI_Z = -300.0f;
    static constexpr int STRENGTH_PER_EVEN_LEVEL = 2;

    // Designer settings.
    engine::Ref<engine::Image> barFill; // fill mode, 0..1
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::CanvasGroup> statusWrapper;     // the level-up panel
    engine::Ref<engine::SceneObject> confettiExplosion; // template of a confetti burst
    engine::Ref<engine::Text> healthBonusText;
    engine::Ref<engine::Text> powerBonusText;

    // "Level " and the stored player level + 1.
    void UpdateLevelText();
    // Sets the fill to the current level's progress at once.
    void PreloadBar();
    // Experience gained since the stored level began / the experience the level spans.
    float GetCurrentExpInterval() const;
    float GetNeededExpInterval() const;
    // Adds the current opponent's coins and experience to the store, then UpdateBarFill.
    void UpdateBar();
    // Tweens the fill to the current progress; at the level's end levels up
    // (and fills again while experience is left past it).
    void UpdateBarFill();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void LevelUp(float current, float needed);
    void ShowStatus();
    void SetFill(float amount);

    glm::vec2 statusRest_{0.0f};
};

} // namespace game
