#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

namespace game {

// One item cell of a shop page: its background shows whether the item is
// locked, owned or the one chosen; it pops in after a delay, then adds its
// picture (skin shop) or grows its 3D model's holder (frutty shop).
class UIScrollMenuCell : public engine::Component {
public:
    static constexpr float POP_TIME = 0.2f; // seconds
    static constexpr float MODEL_POP_TIME = 0.15f;

    bool selected = false;
    bool locked = false;
    bool with3DObject = false;
    // A picture widget template placed in the cell when it pops in (optional).
    engine::Ref<engine::SceneObject> cellImage;
    // The 3D model's holder and the place inside it where the shop puts the model.
    engine::Ref<engine::SceneObject> objectWrapper3D;
    engine::Ref<engine::SceneObject> objectWrapper3DInner;
    // Designer settings: the backgrounds, shown on the cell's own image.
    std::shared_ptr<const engine::Sprite> selectedSprite;
    std::shared_ptr<const engine::Sprite> unlockedSprite;
    std::shared_ptr<const engine::Sprite> lockedSprite;

    // Hides the cell at once and pops it in after `delay` seconds.
    void ShowCell(float delay);
    // The background for the present state.
    void UpdateSprite();
    // A copy of cellImage as a child of the cell, if there is one.
    void AddSprite();
    // Shows the model's holder, growing from a third of its size.
    void Show3DObject();
};

} // namespace game
