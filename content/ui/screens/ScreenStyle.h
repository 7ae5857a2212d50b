#pragma once

#include "content/ui/Widgets.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace content {

// The look of the HUD and the result screens (the pop-ups' PanelKit builds
// on it and adds the buttons): bold white lettering with a deep violet
// outline, gold for rewards, translucent violet pills behind numbers.
struct ScreenStyle {
    static constexpr glm::vec4 INK{0.16f, 0.07f, 0.30f, 1.0f}; // outlines, frames, shadows
    static constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 GOLD{1.0f, 0.84f, 0.22f, 1.0f};
    static constexpr glm::vec4 PANEL{0.14f, 0.08f, 0.28f, 0.72f}; // pills behind numbers
    static constexpr glm::vec4 TRACK{0.32f, 0.22f, 0.48f, 1.0f};  // the empty part of a bar
    static constexpr glm::vec4 DIM{0.09f, 0.04f, 0.20f, 0.82f};   // full-screen dimmer
    static constexpr glm::vec4 ORANGE_TOP{1.0f, 0.75f, 0.25f, 1.0f};
    static constexpr glm::vec4 ORANGE_BOTTOM{0.96f, 0.42f, 0.12f, 1.0f};
};

// Lettering with the outline and drop shadow of these screens; `fontSize` in canvas units.
TextDef Lettering(const std::string& text, float fontSize, glm::vec4 color = ScreenStyle::WHITE);

// Shared pictures, painted once per run at about the pixel size they cover
// in the default window (half a pixel per canvas unit).
std::shared_ptr<const engine::Sprite> CoinSprite();
// White, for an Image's colour to tint: gold stars, dark star slots, the power mark.
std::shared_ptr<const engine::Sprite> StarSprite();
std::shared_ptr<const engine::Sprite> HeartSprite();
// A rounded rectangle of `size` canvas units with a vertical gradient; the
// corner radius is in canvas units too. Shared by every widget of the same look.
std::shared_ptr<const engine::Sprite> GradientSprite(glm::vec2 size, float radius, glm::vec4 top,
                                                     glm::vec4 bottom);
// A white play mark (a triangle pointing up; turn it as needed).
std::shared_ptr<const engine::Sprite> PlayMarkSprite();

} // namespace content
