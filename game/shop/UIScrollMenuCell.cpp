/*
 * Pops a shop cell in. ShowCell turns the cell's image off, and its delayed step turns it on
 * again, scales the cell up from zero and adds the picture and background; a cell flagged
 * with3DObject grows its holder only when that scaling completes. The deferred steps hold a Ref to
 * the cell and test it before use.
 */
#include "game/shop/UIScrollMenuCell.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIScrollMenuCell::ShowCell(float delay) {
    if (engine::SceneObject* holder = objectWrapper3D.Get()) {
        holder->SetActive(false);
    }
    engine::Image* image = Get<engine::Image>();
    if (image) {
        image->SetEnabled(false);
    }
    engine::Ref<UIScrollMenuCell> self = this;
    After(delay, [self] {
        if (!self) {
            return;
        }
        if (engine::Image* shown = self->Get<engine::Image>()) {
            shown->SetEnabled(true);
        }
        engine::Transform& t = self->GetTransform();
        t.SetLocalScale(glm::vec3(0.0f));
        engine::Engine::Current()
            .tweens.Scale(t, 1.0f, POP_TIME)
            .SetEase(engine::Ease::OUT_CUBIC)
            .OnComplete([self] {
                if (self && self->with3DObject) {
                    self->Show3DObject();
                }
            });
        self->AddSprite();
        self->UpdateSprite();
    });
}

void UIScrollMenuCell::UpdateSprite() {
    if (engine::Image* image = Get<engine::Image>()) {
        // Locked wins over selected: a cell with both flags set shows lockedSprite.
        image->sprite = locked ? lockedSprite : selected ? selectedSprite : unlockedSprite;
    }
}

void UIScrollMenuCell::AddSprite() {
    if (const engine::SceneObject* picture = cellImage.Get()) {
        // Each call spawns another child and removes none.
        GetWorld().Spawn(*picture, &GetTransform());
    }
}

void UIScrollMenuCell::Show3DObject() {
    engine::SceneObject* holder = objectWrapper3D.Get();
    if (!holder) {
        return;
    }
    holder->SetActive(true);
    // Starts at a third rather than zero, so the model is visible from its first frame.
    holder->GetTransform().SetLocalScale(glm::vec3(1.0f / 3.0f));
    engine::Engine::Current()
        .tweens.Scale(holder->GetTransform(), 1.0f, MODEL_POP_TIME)
        .SetEase(engine::Ease::OUT_BACK);
}

} // namespace game
