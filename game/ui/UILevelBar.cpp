/*
 * Pays out a won level and plays the resulting progress on the experience bar. The stored
 * experience is a running total, so progress is measured between the thresholds of the level below
 * and the stored level. UpdateBar changes the store, UpdateBarFill tweens towards the new
 * progress, and its completion calls LevelUp, which stores the next level and may start another
 * fill. That loop goes on until the experience left over no longer passes a level's end.
 */
#include "game/ui/UILevelBar.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/Bot.h"
#include "game/data/Eng.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/ui/GainText.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// The bonus texts only dress up the level-up: nothing reads the numbers.
constexpr int MIN_POWER_BONUS = 1;
constexpr int MAX_POWER_BONUS = 5; // exclusive
constexpr int MIN_HEALTH_BONUS = 1;
constexpr int MAX_HEALTH_BONUS = 3; // exclusive

} // namespace

// The panel's resting place is recorded before ShowStatus moves it, and each later drop returns
// there.
void UILevelBar::OnCreate() {
    if (engine::CanvasGroup* status = statusWrapper.Get()) {
        if (const auto* rect = status->Object().Get<engine::RectTransform>()) {
            statusRest_ = rect->anchoredPosition;
        }
    }
}

void UILevelBar::OnStart() {
    UpdateLevelText();
    PreloadBar();
    if (engine::CanvasGroup* status = statusWrapper.Get()) {
        status->Object().SetActive(false);
    }
}

void UILevelBar::UpdateLevelText() {
    if (engine::Text* text = levelText.Get()) {
        text->text = "Level " + std::to_string(Var::GetPlayerLevel() + 1);
    }
}

// With thresholds of 100 and 250 and 160 experience stored, this gives 60 and the needed interval
// is 150, so the bar stands at 0.4.
float UILevelBar::GetCurrentExpInterval() const {
    const int level = Var::GetPlayerLevel();
    return static_cast<float>(Var::GetPlayerExp() - Var::GetExpNeeded(level - 1));
}

float UILevelBar::GetNeededExpInterval() const {
    const int level = Var::GetPlayerLevel();
    return static_cast<float>(Var::GetExpNeeded(level) - Var::GetExpNeeded(level - 1));
}

void UILevelBar::SetFill(float amount) {
    if (engine::Image* fill = barFill.Get()) {
        fill->fillAmount = std::clamp(amount, 0.0f, 1.0f);
    }
}

void UILevelBar::PreloadBar() {
    const float needed = GetNeededExpInterval();
    // A level without a span shows an empty bar here, while UpdateBarFill treats it as full.
    SetFill(needed > 0.0f ? GetCurrentExpInterval() / needed : 0.0f);
}

// Adds to the store on each call, so it must run once per victory. Without an opponent it pays
// zero but still traces and fills.
void UILevelBar::UpdateBar() {
    const MainController* match = MainController::instance.Get();
    const Bot* opponent = match ? match->bot.Get() : nullptr;
    const int coins = opponent ? opponent->coins : 0;
    const int exp = opponent ? opponent->exp : 0;
    Var::AddPlayerCoins(coins);
    Var::AddPlayerExp(exp);
    Eng().trace.Emit("payout", {{"coins", coins}, {"exp", exp}});
    UpdateBarFill();
}

void UILevelBar::UpdateBarFill() {
    engine::Image* fill = barFill.Get();
    if (!fill) {
        return;
    }
    const float current = GetCurrentExpInterval();
    const float needed = GetNeededExpInterval();
    // May exceed 1 when the gain passes the level's end. SetFill clamps it, so the bar reaches
    // full before the tween is over.
    const float target = needed > 0.0f ? current / needed : 1.0f;
    // The getter holds a Ref and checks it, giving 0 once the image is gone.
    engine::Ref<engine::Image> image = fill;
    Eng()
        .tweens
        .To([image] { return image ? image->fillAmount : 0.0f; }, [this](float amount) { SetFill(amount); },
            target, FILL_TIME)
        .SetLink(GetLifetime())
        .SetTarget(&fill->Object())
        .OnComplete([this, current, needed] {
            // Read from the store again at the end of the fill, so the decision rests on the
            // values of that moment.
            if (Var::GetPlayerExp() < Var::GetExpNeeded(Var::GetPlayerLevel())) {
                return;
            }
            LevelUp(current, needed);
        });
}

// Both arguments belong to the level being left. With 300 experience and thresholds of 100 and 250
// they are 200 and 150, so another fill follows the bounce; when they are equal, the bar stays
// empty at the new level.
void UILevelBar::LevelUp(float current, float needed) {
    engine::Engine& eng = Eng();
    engine::Transform& bar = GetTransform();
    eng.tweens.Scale(bar, BOUNCE_SCALE, BOUNCE_UP_TIME).OnComplete([this, current, needed] {
        Eng().tweens.Scale(GetTransform(), 1.0f, BOUNCE_DOWN_TIME).OnComplete([this, current, needed] {
            if (current > needed) {
                UpdateBarFill();
            }
        });
    });

    if (engine::Text* power = powerBonusText.Get()) {
        power->text = GainText(eng.random.Range(MIN_POWER_BONUS, MAX_POWER_BONUS));
    }
    if (engine::Text* health = healthBonusText.Get()) {
        health->text = GainText(eng.random.Range(MIN_HEALTH_BONUS, MAX_HEALTH_BONUS));
    }
    ShowStatus();

    if (const engine::SceneObject* confetti = confettiExplosion.Get()) {
        engine::SceneObject& burst = eng.world.Spawn(*confetti, &bar);
        burst.GetTransform().SetLocalScale(glm::vec3(CONFETTI_SCALE));
        burst.GetTransform().SetLocalPosition({0.0f, 0.0f, CONFETTI_Z});
    }

    const int level = Var::GetPlayerLevel() + 1;
    // Stored now, ahead of the bounce's completion, because the next UpdateBarFill measures its
    // intervals from the stored level.
    Var::SetPlayerLevel(level);
    UpdateLevelText();
    SetFill(0.0f);
    // Tests the new level: going from 3 to 4 adds strength, going from 4 to 5 does not.
    if (level % 2 == 0) {
        Var::AddPlayerStrength(STRENGTH_PER_EVEN_LEVEL);
    }
    eng.trace.Emit("levelup", {{"level", level}});
}

void UILevelBar::ShowStatus() {
    engine::CanvasGroup* status = statusWrapper.Get();
    if (!status) {
        return;
    }
    engine::SceneObject& panel = status->Object();
    panel.SetActive(true);
    // Two level-ups can follow each other closely, so the previous drop and fade must end before
    // new ones start.
    Eng().tweens.KillTarget(panel);
    engine::UiTweens::FadeIn(*status, STATUS_FADE_TIME);
    if (auto* rect = panel.Get<engine::RectTransform>()) {
        rect->anchoredPosition = statusRest_ + glm::vec2(0.0f, STATUS_DROP);
        engine::UiTweens::MoveAnchored(*rect, statusRest_, STATUS_MOVE_TIME);
    }
}

} // namespace game
