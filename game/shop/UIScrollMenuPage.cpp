/*
 * Runs a shop page's badge, its decorations and its list of cells. The badge pops in on each
 * enable, while the cell list lasts only until the page is disabled.
 */
#include "game/shop/UIScrollMenuPage.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/shop/UIScrollMenuCell.h"

#include <algorithm>

namespace game {

void UIScrollMenuPage::SetBadge(std::shared_ptr<const engine::Sprite> sprite) {
    engine::Image* image = badge.Get();
    if (!image) {
        return;
    }
    if (sprite) {
        if (engine::RectTransform* rect = image->Get<engine::RectTransform>()) {
            // A null sprite skips this and leaves the badge's previous size.
            rect->sizeDelta = {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
        }
    }
    image->sprite = std::move(sprite);
}

bool UIScrollMenuPage::HasLockedCell() const {
    // Empty refs count as not locked, and an empty list gives false.
    return std::any_of(pageCellList.begin(), pageCellList.end(),
                       [](const engine::Ref<UIScrollMenuCell>& cell) { return cell && cell->locked; });
}

void UIScrollMenuPage::OnEnable() {
    engine::Image* image = badge.Get();
    if (!image) {
        return;
    }
    engine::Transform& t = image->GetTransform();
    t.SetLocalScale(glm::vec3(0.0f));
    // The badge stays at zero for 0.2 s and is full size at 0.4 s.
    engine::Engine::Current().tweens.Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OUT_CUBIC).SetDelay(0.2f);
}

void UIScrollMenuPage::OnStart() {
    for (engine::SceneObject* decoration : {moreSkinsRibbon.Get(), socialIcons.Get()}) {
        if (decoration) {
            // Scaled to zero before activation, so it doesn't flash at full size.
            decoration->GetTransform().SetLocalScale(glm::vec3(0.0f));
            decoration->SetActive(true);
        }
    }
}

void UIScrollMenuPage::OnDisable() {
    pageCellList.clear();
}

} // namespace game
