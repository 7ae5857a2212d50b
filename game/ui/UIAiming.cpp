/*
 * Runs the aiming panel, where a marker sweeps and its distance from the centre grades the throw.
 * Enabling the panel picks an easing by the number of battles, derives the sweep time from it,
 * starts the mover and plays the intro; a copy of the selected throwable appears in the marker
 * after a delay. Disabling it puts the marker back at the position saved on enable. GetAimType
 * only reads the marker, so it can be asked at any moment.
 */
#include "game/ui/UIAiming.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PanelCamera.h"
#include "game/combat/AimerMover.h"
#include "game/combat/Throwable.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/FruttyFace.h"

#include <cmath>

namespace game {

namespace {

constexpr int GRADED_BANDS = 5; // PERFECT..BAD; beyond them WORST

} // namespace

UIAiming::AimType UIAiming::GetAimType() const {
    const engine::SceneObject* marker = fruttyWrapper.Get();
    if (!marker) {
        return AimType::WORST;
    }
    // Measured from local x = 0, so both sides grade alike.
    const float distance = std::abs(marker->GetTransform().GetLocalPosition().x);
    for (int k = 1; k <= GRADED_BANDS; ++k) {
        // Each band is one aimingInterval wide and its outer edge belongs to the next band. With
        // an interval of 30, a distance of 45 fails 45 < 30, passes 45 < 60 at k = 2 and returns
        // the enumerator of value 1. The cast relies on AimType listing the graded bands from 0,
        // best first.
        if (distance < static_cast<float>(k * Var::aimingInterval)) {
            return static_cast<AimType>(k - 1);
        }
    }
    return AimType::WORST;
}

engine::Ease UIAiming::GetEase() const {
    const int battles = Var::GetBattleCount();
    if (battles < LINEAR_BATTLES) {
        return engine::Ease::LINEAR;
    }
    if (battles == LINEAR_BATTLES) {
        return engine::Ease::IN_OUT_CUBIC;
    }
    // The empty test also keeps the indexing below from running on an empty list.
    if (Eng().random.Value() > 0.6f || possibleEases.empty()) {
        return engine::Ease::LINEAR;
    }
    return possibleEases[Eng().random.Range(0, static_cast<int>(possibleEases.size()))];
}

void UIAiming::OnEnable() {
    engine::SceneObject* marker = fruttyWrapper.Get();
    if (marker) {
        // Saved before StartMoving, since OnDisable restores this value; saved later, it could be
        // a point in mid-sweep.
        defaultFruttyPosition = marker->GetTransform().GetLocalPosition();
    }
    AimerMover* mover = aimerMover.Get();
    if (mover) {
        mover->easing = GetEase();
    }
    if (engine::SceneObject* previous = currentFrutty.Get()) {
        GetWorld().Destroy(*previous);
    }
    if (mover) {
        const bool quick = mover->easing == engine::Ease::LINEAR || mover->easing == engine::Ease::IN_CUBIC ||
                           mover->easing == engine::Ease::OUT_CUBIC;
        // The time depends on the easing, so the easing must be chosen first.
        mover->time = quick ? FAST_SWEEP_TIME : SLOW_SWEEP_TIME;
        mover->StartMoving();
    }
    PlayIntro();
    After(FRUTTY_DELAY, [this] { ShowFruttyCopy(); });
}

void UIAiming::OnDisable() {
    if (engine::SceneObject* marker = fruttyWrapper.Get()) {
        marker->GetTransform().SetLocalPosition(defaultFruttyPosition);
    }
}

void UIAiming::PlayIntro() {
    engine::Tweens& tweens = Eng().tweens;
    if (engine::SceneObject* background = backgroundWrapper.Get()) {
        engine::Transform& t = background->GetTransform();
        // With y left at 1, the background opens sideways.
        t.SetLocalScale({0.0f, 1.0f, 0.0f});
        tweens.Scale(t, glm::vec3(1.0f), 0.3f).SetEase(engine::Ease::OUT_BACK);
    }
    if (engine::SceneObject* pointer = triangle.Get()) {
        pointer->GetTransform().SetLocalScale(glm::vec3(0.0f));
        pointer->SetActive(false);
        // The delayed call checks this Ref, and is also linked to the pointer's lifetime.
        const engine::Ref<engine::SceneObject> pointerRef = pointer;
        tweens
            .DelayedCall(
                0.2f,
                [pointerRef] {
                    if (engine::SceneObject* p = pointerRef.Get()) {
                        p->SetActive(true);
                        Eng().tweens.Scale(p->GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::OUT_BACK);
                    }
                })
            .SetLink(pointer->GetLifetime());
    }
    if (engine::SceneObject* marker = fruttyWrapper.Get()) {
        engine::Transform& t = marker->GetTransform();
        t.SetLocalScale(glm::vec3(0.0f));
        // Only the scale is animated, so the x that GetAimType reads is unaffected. The marker is
        // full size 0.9 s after enabling.
        tweens.Scale(t, 1.0f, 0.4f).SetDelay(0.5f).SetEase(engine::Ease::OUT_CUBIC);
    }
}

void UIAiming::ShowFruttyCopy() {
    engine::SceneObject* inner = fruttyWrapperInner.Get();
    engine::SceneObject* templ = GameResources::GetThrowableByType(Var::GetSelectedThrowable());
    if (!inner || !templ) {
        return;
    }
    // A close and quick reopen can leave an earlier opening's copy behind: keep one at a time.
    if (engine::SceneObject* previous = currentFrutty.Get()) {
        GetWorld().Destroy(*previous);
    }
    engine::SceneObject& copy = GetWorld().Spawn(*templ, &inner->GetTransform());
    currentFrutty = &copy;
    // A preview: no flight, no hand, no face.
    if (Throwable* throwable = copy.Get<Throwable>()) {
        // Done on the spawned copy, so the shared template stays usable for real throws.
        throwable->SetEnabled(false);
    }
    if (FruttyFace* face = copy.GetInChildren<FruttyFace>(true)) {
        if (engine::Animator* animator = face->faceAnimator.Get()) {
            animator->Object().SetActive(false);
        }
        face->SetEnabled(false);
    }
    Var::MoveToLayer(copy, engine::PanelCamera::INTERFACE_LAYER);
}

} // namespace game
