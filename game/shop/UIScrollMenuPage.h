#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace engine

namespace game {

class UIScrollMenuCell;

// One page of a shop's scroll menu: a category badge and a grid of cells.
class UIScrollMenuPage : public engine::Component {
public:
    int pageIndex = 0;
    int price = 0; // coins per purchase on this page, as the shop's table says
    // Parent of the page's cell objects (laid out as a grid).
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::Image> badge; // optional
    engine::Ref<engine::Text> badgeText;
    engine::Ref<engine::SceneObject> moreSkinsRibbon; // optional decorations
    engine::Ref<engine::SceneObject> socialIcons;
    std::vector<engine::Ref<UIScrollMenuCell>> pageCellList;

    // The badge shows `sprite` at the sprite's own size.
    void SetBadge(std::shared_ptr<const engine::Sprite> sprite);
    // Some cell of the page is still locked.
    bool HasLockedCell() const;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
};

} // namespace game
