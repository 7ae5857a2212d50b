#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

// A filled shape or a sprite covering the object's rect (or its parent's rect
// when the object has no RectTransform). Lengths are canvas units. The colour
// tints the sprite (white shows it as it is).
class Image : public Component {
public:
    enum class Shape { RECT, ROUNDED_RECT, CIRCLE }; // CIRCLE fills the rect as an ellipse

    // Designer settings.
    glm::vec4 color{1.0f};
    Shape shape = Shape::RECT;
    float cornerRadius = 24.0f;           // ROUNDED_RECT; clamped to half the shorter side
    std::shared_ptr<const Sprite> sprite; // null: a plain shape in `color`; a sprite is cut by the shape too

    float fillAmount = 1.0f; // 0..1 of the rect shown
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    FillOrigin fillOrigin = FillOrigin::LEFT;
    bool fillClockwise = true; // RADIAL_360 only

    bool preserveAspect = false; // fit the sprite inside the rect, centred, keeping its aspect

    // A soft shadow under the whole shape (not cut by the fill), drawn first.
    bool dropShadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    glm::vec2 shadowOffset{0.0f, -10.0f}; // in the image's own space (y up)
    float shadowSoftness = 12.0f;         // blur reach

    bool raycastTarget = true; // counts for hit tests (is the pointer over the interface)
};

} // namespace engine
