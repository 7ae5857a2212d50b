/*
 * Works out the size and placement of widgets by walking up the transform parents to the root
 * canvas. Resolve is the core: it recurses to the top and combines sizes and matrices on the way
 * back down, and the rect and matrix queries build on it. Nothing is cached, so each query sees
 * the current anchors and scales but costs a walk up the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Stands in for the parent's size, and for the screen, when there is no canvas or parent above.
constexpr glm::vec2 NO_CANVAS_SIZE{1080.0f, 1920.0f};

// A canvas with no canvas above it defines the screen; a nested one is laid
// out like any other widget.
const Canvas* RootCanvasOf(const SceneObject& object) {
    const Canvas* canvas = object.Get<Canvas>();
    if (!canvas) {
        return nullptr;
    }
    const Transform* parent = object.GetTransform().Parent();
    return parent && parent->Object().GetInParent<Canvas>() ? nullptr : canvas;
}

glm::vec2 ParentSize(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    if (!parent) {
        return NO_CANVAS_SIZE;
    }
    glm::vec2 size;
    glm::mat3 ignored;
    RectTransform::Resolve(parent->Object(), size, ignored);
    return size;
}

UiRect RectOf(const RectTransform& rect, glm::vec2 parentSize) {
    return UiLayout::ChildRect(parentSize, rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition,
                               rect.sizeDelta);
}

glm::mat3 OwnPlacement(const RectTransform& rect, const UiRect& r) {
    const Transform& t = rect.Object().GetTransform();
    const glm::vec3 scale = t.GetLocalScale();
    return UiLayout::LocalToParent(r, rect.pivot, {scale.x, scale.y}, t.GetLocalEulerAngles().z);
}

} // namespace

// Gives the object's own size and the matrix from its local space to the root canvas. The root
// canvas ends the recursion with its size and the identity.
void RectTransform::Resolve(const SceneObject& object, glm::vec2& size, glm::mat3& localToCanvas) {
    if (const Canvas* canvas = RootCanvasOf(object)) {
        size = canvas->Size();
        localToCanvas = glm::mat3(1.0f);
        return;
    }
    const Transform* parent = object.GetTransform().Parent();
    glm::vec2 parentSize = NO_CANVAS_SIZE;
    glm::mat3 parentToCanvas(1.0f);
    if (parent) {
        Resolve(parent->Object(), parentSize, parentToCanvas);
    }
    if (const RectTransform* rect = object.Get<RectTransform>()) {
        const UiRect r = RectOf(*rect, parentSize);
        size = r.Size();
        // The rightmost matrix applies first: the widget's own placement, then that of its
        // parents.
        localToCanvas = parentToCanvas * OwnPlacement(*rect, r);
    } else {
        // An object without a RectTransform passes its parent's frame on unchanged, so its own
        // position, scale and rotation have no effect on the widgets below it.
        size = parentSize;
        localToCanvas = parentToCanvas;
    }
}

void RectTransform::StretchToParent(float margin) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    // Twice the margin, once for each side: a margin of 10 gives a sizeDelta of -20 on both axes.
    sizeDelta = {-2.0f * margin, -2.0f * margin};
}

// The result is in the parent's space, except for a root canvas, whose rect starts at 0, 0.
UiRect RectTransform::GetRect() const {
    if (const Canvas* canvas = RootCanvasOf(Object())) {
        const glm::vec2 size = canvas->Size();
        return {0, 0, size.x, size.y};
    }
    return RectOf(*this, ParentSize(Object()));
}

glm::mat3 RectTransform::LocalToCanvas() const {
    glm::vec2 size;
    glm::mat3 m;
    Resolve(Object(), size, m);
    return m;
}

glm::mat3 RectTransform::LocalToScreen() const {
    const Canvas* canvas = GetCanvas();
    const glm::ivec2 screen = canvas ? canvas->ScreenSize() : glm::ivec2(NO_CANVAS_SIZE);
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The scale and screen height come from the outermost canvas, the same one at which Resolve
    // stops, so both matrices refer to the same canvas space.
    return UiLayout::CanvasToScreen(scale, screen.y) * LocalToCanvas();
}

// These are the bounds in canvas space, so a turned widget gives a rect larger than itself.
UiRect RectTransform::GetCanvasRect() const {
    glm::vec2 size;
    glm::mat3 m;
    Resolve(Object(), size, m);
    return UiLayout::Bounds(m, size);
}

ScreenRect RectTransform::GetScreenRect() const {
    return UiLayout::ScreenBounds(LocalToScreen(), Size());
}

// Takes the point into local space instead of testing the screen bounds, so the empty corners
// around a turned widget do not count. If ScreenToLocal fails, the point counts as outside.
bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    if (!UiLayout::ScreenToLocal(LocalToScreen(), screenPoint, local)) {
        return false;
    }
    return UiRect{0, 0, Size().x, Size().y}.Contains(local);
}

Canvas* RectTransform::GetCanvas() const {
    // The outermost canvas defines the screen mapping.
    Canvas* found = nullptr;
    for (const Transform* t = &Object().GetTransform(); t; t = t->Parent()) {
        if (Canvas* c = t->Object().Get<Canvas>()) {
            // Each canvas found higher up replaces the one before, and the search includes the
            // object itself.
            found = c;
        }
    }
    return found;
}

} // namespace engine
