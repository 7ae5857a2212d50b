#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Canvas;
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace content {

// Placement of a widget inside its parent, as a layout designer sets it (canvas units, y up).
struct RectDef {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

// Stretches over the whole parent.
inline constexpr RectDef FULL_RECT{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};

struct ImageDef {
    glm::vec4 color{1.0f};
    engine::Image::Shape shape = engine::Image::Shape::RECT;
    float cornerRadius = 24.0f;
    std::shared_ptr<const engine::Sprite> sprite{};
    float fillAmount = 1.0f;
    engine::FillMethod fillMethod = engine::FillMethod::HORIZONTAL;
    engine::FillOrigin fillOrigin = engine::FillOrigin::LEFT;
    bool preserveAspect = false;
    bool dropShadow = false;
    bool raycastTarget = false;
};

struct TextDef {
    std::string text;
    float fontSize = 64.0f;
    glm::vec4 color{1.0f};
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{0.0f, -6.0f};
    engine::TextAnchor alignment = engine::TextAnchor::MIDDLE_CENTER;
};

// A root canvas drawn (and hit) `offset` sort orders above `main`'s canvas
// whatever is added to that one later, laid out like it.
engine::Canvas& AddCanvasAbove(engine::World& world, const engine::Transform& main, const std::string& name,
                               int offset);

engine::SceneObject& AddRect(engine::World& world, engine::Transform& parent, const std::string& name,
                             const RectDef& rect);
engine::Image& AddImage(engine::World& world, engine::Transform& parent, const std::string& name,
                        const RectDef& rect, const ImageDef& look);
engine::Text& AddText(engine::World& world, engine::Transform& parent, const std::string& name,
                      const RectDef& rect, const TextDef& text);

} // namespace content
