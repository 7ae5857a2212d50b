#include "game/shop/FruttySelectCylinder.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Throwable.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/FruttySelectWrapper.h"

namespace game {

void FruttySelectCylinder::SpawnFrutty() {
    engine::SceneObject* shown = currentFrutty.Get();
    if (!shown) {
        SpawnNew();
        return;
    }
    engine::Ref<FruttySelectCylinder> self = this;
    engine::Engine::Current()
        .tweens.Scale(shown->GetTransform(), 0.0f, SWAP_TIME)
        .SetEase(engine::Ease::OUT_BACK)
        .OnComplete([self] {
            // The pedestal may be gone by the time the tween ends, so it is captured as a Ref and
            // tested first.
            if (self) {
                self->RemoveFrutty();
                self->SpawnNew();
            }
        });
}

void FruttySelectCylinder::SpawnNew() {
    if (FruttySelectWrapper* holder = fruttySelectWrapper.Get()) {
        holder->ResetTransform();
    }
    const engine::SceneObject* model = GameResources::GetThrowableByType(Var::GetSelectedThrowable());
    engine::SceneObject* place = fruttyWrapper.Get();
    if (!model || !place) {
        return;
    }
    // A tap during a swap may have left one behind.
    RemoveFrutty();
    engine::SceneObject& copy = GetWorld().Spawn(*model, &place->GetTransform());
    // The copy is only for show, so its Throwable is switched off.
    if (Throwable* projectile = copy.Get<Throwable>()) {
        projectile->SetEnabled(false);
    }
    copy.GetTransform().SetLocalScale(glm::vec3(1.0f / 3.0f));
    engine::Engine::Current()
        .tweens.Scale(copy.GetTransform(), 1.0f, SWAP_TIME)
        .SetEase(engine::Ease::OUT_BACK);
    currentFrutty = &copy;
    if (FruttySelectWrapper* holder = fruttySelectWrapper.Get()) {
        holder->StartAnimating();
    }
}

void FruttySelectCylinder::PutAway() {
    engine::SceneObject* shown = currentFrutty.Get();
    if (!shown) {
        return;
    }
    engine::Engine::Current()
        .tweens.Scale(shown->GetTransform(), 0.0f, SWAP_TIME)
        .SetEase(engine::Ease::IN_BACK)
        .OnComplete(
            [self = engine::Ref<FruttySelectCylinder>(this), put = engine::Ref<engine::SceneObject>(shown)] {
                // Only if no newer preview took its place meanwhile.
                if (self && put && self->currentFrutty.Get() == put.Get()) {
                    self->RemoveFrutty();
                }
            });
}

void FruttySelectCylinder::RemoveFrutty() {
    if (engine::SceneObject* shown = currentFrutty.Get()) {
        GetWorld().Destroy(*shown);
    }
    currentFrutty = nullptr;
}

} // namespace game
