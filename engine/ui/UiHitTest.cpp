/*
 * Finds the interface object under a screen point by walking the widget trees in drawing order and
 * letting a later hit replace an earlier one. TopmostAt sorts the active canvases and hands each
 * outermost one to Visit, which passes a single hit pointer through the whole recursion.
 * IsOverInterface is the same search reduced to a yes or no.
 */
#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsTarget(const SceneObject& object) {
    if (const Image* image = object.Get<Image>();
        image && image->ActiveAndEnabled() && image->raycastTarget) {
        return true;
    }
    const Text* text = object.Get<Text>();
    return text && text->ActiveAndEnabled() && text->raycastTarget;
}

// Walks in drawing order (parents first, children in child order); the last hit is the top-most.
void Visit(SceneObject& object, glm::vec2 point, SceneObject*& hit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (!CanvasGroup::EffectiveBlocksRaycasts(object)) {
        return;
    }
    if (IsTarget(object)) {
        if (const RectTransform* rect = object.Get<RectTransform>();
            rect && rect->ContainsScreenPoint(point)) {
            hit = &object;
        }
    }
    // Children are searched even when the point misses this object's own rect, so a child reaching
    // outside its parent can still be hit.
    for (Transform* child : object.GetTransform().Children()) {
        Visit(child->Object(), point, hit);
    }
}

} // namespace

SceneObject* UiHitTest::TopmostAt(glm::vec2 screenPoint) {
    SceneObject* hit = nullptr;
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    // Stable, so canvases of equal sortOrder keep the order ActiveCanvases gave: of orders 5, 0, 0
    // the zeros keep their places and 5 comes last and wins.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : canvases) {
        // Nested canvases draw as part of their parent canvas; visit them from there.
        const Transform* parent = canvas->GetTransform().Parent();
        if (parent && parent->Object().GetInParent<Canvas>()) {
            continue;
        }
        Visit(canvas->Object(), screenPoint, hit);
    }
    return hit;
}

bool UiHitTest::IsOverInterface(glm::vec2 screenPoint) {
    return TopmostAt(screenPoint) != nullptr;
}

} // namespace engine
