/*
 * Saves the rest position before the tween starts, and kills the tween before restoring it.
 */
#include "game/fx/UIMover.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void UIMover::OnEnable() {
    engine::RectTransform* rect = Get<engine::RectTransform>();
    if (!rect) {
        return;
    }
    defaultPosition = rect->anchoredPosition;
    // An unflagged axis aims at its own rest value: with only moveX set, rest (10, 20) and moveTo
    // (50, 80) swing to (50, 20).
    const glm::vec2 target{moveX ? moveTo.x : defaultPosition.x, moveY ? moveTo.y : defaultPosition.y};
    movingTween = engine::UiTweens::MoveAnchored(*rect, target, time).SetLoops(-1, engine::LoopType::YOYO);
    if (easing) {
        movingTween.SetEase(*easing);
    }
}

void UIMover::OnDisable() {
    movingTween.Kill();
    if (engine::RectTransform* rect = Get<engine::RectTransform>()) {
        rect->anchoredPosition = defaultPosition;
    }
}

} // namespace game
