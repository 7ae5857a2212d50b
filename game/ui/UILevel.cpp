/*
 * Unfolds and fades in the level banner, fills its two texts from the match flags and the battle
 * count, and later folds it away. Both directions kill earlier tweens first, so a quick reversal
 * starts clean.
 */
#include "game/ui/UILevel.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"

#include <string>

namespace game {

void UILevel::ShowMenu() {
    engine::Engine& eng = engine::Engine::Current();
    Object().SetActive(true);
    eng.tweens.KillTarget(Object());
    if (engine::CanvasGroup* group = canvas.Get()) {
        eng.tweens.KillTarget(group->Object());
        engine::UiTweens::FadeIn(*group, SHOW_FADE_TIME);
    }
    engine::Transform& t = GetTransform();
    const glm::vec3 scale = t.GetLocalScale();
    // Flattened before the tween starts, so the banner unfolds from nothing; x and z keep their
    // designed scale.
    t.SetLocalScale({scale.x, 0.0f, scale.z});
    eng.tweens.ScaleY(t, 1.0f, SHOW_SCALE_TIME).SetEase(engine::Ease::OUT_CUBIC);

    if (engine::Text* type = levelType.Get()) {
        if (const MainController* match = MainController::instance.Get()) {
            // The first flag that is set wins, so a duel that is also a boss level reads "DUEL".
            if (match->duelLevel) {
                type->text = "DUEL";
            } else if (match->bossLevel) {
                type->text = "BOSS";
            } else if (match->questLevel) {
                type->text = "QUEST";
            }
        }
    }
    if (engine::Text* level = levelText.Get()) {
        // The count starts from finished battles: a stored 0 shows "LEVEL 1".
        level->text = "LEVEL " + std::to_string(Var::GetBattleCount() + 1);
    }
}

void UILevel::HideMenu() {
    engine::Engine& eng = engine::Engine::Current();
    eng.tweens.KillTarget(Object());
    if (engine::CanvasGroup* group = canvas.Get()) {
        eng.tweens.KillTarget(group->Object());
        engine::UiTweens::Fade(*group, 0.0f, HIDE_FADE_TIME);
    }
    // Deactivation waits for the fold to end, otherwise the closing motion would not be seen.
    eng.tweens.ScaleY(GetTransform(), 0.0f, HIDE_SCALE_TIME)
        .SetEase(engine::Ease::OUT_CUBIC)
        .OnComplete([this] { Object().SetActive(false); });
}

} // namespace game
