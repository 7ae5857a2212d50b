#pragma once

#include "content/ui/Widgets.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace content {

// The shared look of the HUD and the result screens: bold white lettering
// with a deep violet outline, gold for rewards, glossy rounded buttons.
struct ScreenStyle {
    static constexpr glm::vec4 INK{0.16f, 0.07f, 0.30f, 1.0f}; // outlines and shadows
    static constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 GOLD{1.0f, 0.84f, 0.22f, 1.0f};
    static constexpr glm::vec4 PANEL{0.14f, 0.08f, 0.28f, 0.72f}; // translucent pills behind numbers
    static constexpr glm::vec4 DIM{0.09f, 0.04f, 0.20f, 0.82f};   // full-screen dimmer
    static constexpr glm::vec4 GREEN_TOP{0.55f, 0.93f, 0.32f, 1.0f};
    static constexpr glm::vec4 GREEN_BOTTOM{0.16f, 0.66f, 0.22f, 1.0f};
    static constexpr glm::vec4 ORANGE_TOP{1.0f, 0.75f, 0.25f, 1.0f};
    static constexpr glm::vec4 ORANGE_BOTTOM{0.96f, 0.42f, 0.12f, 1.0f};
};

// Lettering with the game's outline and drop shadow; `fontSize` in canvas units.
TextDef Lettering(const std::string& text, float fontSize, glm::vec4 color = ScreenStyle::WHITE);

// A glossy rounded button with a centred label. The Button sits on the
// returned image (its raycast target).
struct ButtonLook {
    std::string label;
    float labelSize = 80.0f;
    glm::vec4 top = ScreenStyle::GREEN_TOP;
    glm::vec4 bottom = ScreenStyle::GREEN_BOTTOM;
};
engine::Button& AddButton(engine::World& world, engine::Transform& parent, const std::string& name,
                          const RectDef& rect, const ButtonLook& look);

// Shared pictures, painted once per run.
std::shared_ptr<const engine::Sprite> CoinSprite();
std::shared_ptr<const engine::Sprite> StarSprite();
std::shared_ptr<const engine::Sprite> StarSlotSprite();
std::shared_ptr<const engine::Sprite> HeartSprite();
std::shared_ptr<const engine::Sprite> PowerSprite();

} // namespace content
