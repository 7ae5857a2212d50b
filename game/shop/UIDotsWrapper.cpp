/*
 * Sizes the dot row and marks the current page's dot, both from dotList, which must be filled
 * first.
 */
#include "game/shop/UIDotsWrapper.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/Dot.h"

namespace game {

void UIDotsWrapper::UpdateWidth() {
    if (engine::RectTransform* rect = Get<engine::RectTransform>()) {
        rect->sizeDelta.x = additionalWidth * static_cast<float>(dotList.size());
    }
}

void UIDotsWrapper::UpdateDots(int currentPage) {
    for (size_t i = 0; i < dotList.size(); ++i) {
        // An empty entry is skipped but keeps its index.
        if (Dot* dot = dotList[i].Get()) {
            dot->UpdateDot(static_cast<int>(i) == currentPage);
        }
    }
}

} // namespace game
