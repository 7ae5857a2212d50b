#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

#include <string>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

// A fighter's health bar with its name-and-level line: the player's (`player`)
// or the current opponent's (`bot`). Shown and hidden by sliding `wrapper`
// down from 160 canvas units above `defaultY` and fading; never shown on
// quest levels. Hiding leaves the object active (invisible).
class UIHealth : public UIScreen {
public:
    // Canvas units the bar travels when it slides in or out.
    static constexpr float SLIDE_DISTANCE = 160.0f;
    // Seconds.
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float SLIDE_TIME = 0.4f;
    static constexpr float HEALTH_TIME = 0.2f;
    // A name line that runs past the middle of the screen first shrinks, down
    // to this fraction of its font size, and only then loses characters.
    static constexpr float MIN_NAME_SCALE = 0.7f;

    // Designer settings.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> wrapper;
    engine::Ref<engine::Image> healthbar; // fill 0..1 is the health fraction
    engine::Ref<engine::Text> nameAndLevel;
    float defaultY = 0.0f; // resting anchored y of `wrapper`
    bool player = false;
    bool bot = false;

    // "<name>, LEVEL <level>": the opponent's name is drawn anew on each call
    // (a boss keeps its fixed name), the player's comes from the store.
    void UpdateInfo();
    // A pronounceable name of ceil(len / 2) consonant-vowel pairs, the first
    // pair upper-cased, with two digits 1..8 appended half of the time. The
    // letters come from a fresh time-seeded source; the digits from the
    // engine's random source.
    static std::string GenerateName(int len);

    void ShowMenu() override;
    void HideMenu() override;
    // Sets the fill to the fighter's health fraction at once / over HEALTH_TIME.
    void PrewarmHealthbar();
    void UpdateHealth();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // The fighter's health and starting health; false when it is not there.
    bool ReadHealth(int& health, int& startingHealth) const;
    // The opponent bar's line needs the current opponent and its level, both
    // set in start-ups that may run after this one.
    bool InfoReady() const;
    float HealthFraction() const;
    void KillMotion();

    bool infoPending_ = false;
    float nameFontSize_ = 0.0f; // the line's designed size, before any shrinking
};

} // namespace game
