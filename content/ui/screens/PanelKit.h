#pragma once

#include "content/ui/Widgets.h"
#include "content/ui/screens/ScreenStyle.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class ButtonNavigator;
class CanvasGroup;
class Sprite;
} // namespace engine

namespace content {

// The look of the hub's panels and pop-ups: chunky gradient buttons with a
// darker lip, cream pop-up cards, a dimmer that swallows taps, bold outlined
// titles (gradients from ScreenStyle, shared with the result screens).
// Sizes are canvas units.

struct ButtonStyle {
    glm::vec4 top;
    glm::vec4 bottom;
    glm::vec4 outline; // of the label
};

inline constexpr ButtonStyle GREEN_BUTTON{
    {0.55f, 0.92f, 0.30f, 1}, {0.18f, 0.66f, 0.18f, 1}, {0.07f, 0.36f, 0.08f, 1}};
inline constexpr ButtonStyle RED_BUTTON{
    {1.0f, 0.48f, 0.42f, 1}, {0.86f, 0.18f, 0.22f, 1}, {0.48f, 0.06f, 0.1f, 1}};
inline constexpr ButtonStyle BLUE_BUTTON{
    {0.42f, 0.78f, 1.0f, 1}, {0.16f, 0.46f, 0.92f, 1}, {0.06f, 0.2f, 0.5f, 1}};
inline constexpr ButtonStyle ORANGE_BUTTON{
    {1.0f, 0.82f, 0.3f, 1}, {1.0f, 0.52f, 0.12f, 1}, {0.6f, 0.26f, 0.02f, 1}};
inline constexpr ButtonStyle PURPLE_BUTTON{
    {0.78f, 0.52f, 1.0f, 1}, {0.5f, 0.24f, 0.86f, 1}, {0.26f, 0.08f, 0.5f, 1}};

inline constexpr glm::vec4 CARD_TOP{1.0f, 0.98f, 0.93f, 1};
inline constexpr glm::vec4 CARD_BOTTOM{1.0f, 0.9f, 0.78f, 1};
inline constexpr glm::vec4 INK{0.33f, 0.2f, 0.36f, 1}; // body text on cards
inline constexpr glm::vec4 TITLE_OUTLINE{0.36f, 0.14f, 0.42f, 1};

// A vertical gradient to lay under a shape: an Image with this sprite and
// a ROUNDED_RECT shape gets crisp corners from the shape and the colours
// from the sprite, at no painting cost whatever its size. Shared per pair.
std::shared_ptr<const engine::Sprite> VerticalGradient(glm::vec4 top, glm::vec4 bottom);
// The look of such an image.
ImageDef GradientLook(glm::vec4 top, glm::vec4 bottom, float cornerRadius);
// A picture painted once per run and shared under `key` afterwards.
std::shared_ptr<const engine::Sprite>
CachedSprite(const std::string& key, const std::function<std::shared_ptr<engine::Sprite>()>& paint);

// A button: lip, gradient face, an outlined label, press feedback (a
// slight shrink). `onClick` runs on each click; `label` may be empty when
// the caller adds an icon to the face.
engine::Button& AddPanelButton(engine::World& world, engine::Transform& parent, const std::string& name,
                               const RectDef& rect, const std::string& label, const ButtonStyle& style,
                               std::function<void()> onClick, float fontSize = 76.0f);

// A round icon button (pause, settings) in `style`.
engine::Button& AddRoundButton(engine::World& world, engine::Transform& parent, const std::string& name,
                               const RectDef& rect, const ButtonStyle& style, std::function<void()> onClick);

// Lets the arrow keys, Tab and Enter (or a gamepad) press the buttons of the
// dialog under `root`; `first` (may be null) is highlighted first.
engine::ButtonNavigator& AddKeyboardNavigation(engine::SceneObject& root, engine::Button* first);

// The full-screen dimmer behind a pop-up; it catches taps so nothing behind
// it reacts. Its CanvasGroup fades it.
engine::CanvasGroup& AddDimmer(engine::World& world, engine::Transform& parent, float alpha = 0.68f);

// A pop-up card with a drop shadow and a coloured header band holding `title`.
engine::Image& AddCard(engine::World& world, engine::Transform& parent, const std::string& name,
                       const RectDef& rect, const std::string& title, const ButtonStyle& header);

// A big white title with a thick outline and a drop shadow.
engine::Text& AddTitle(engine::World& world, engine::Transform& parent, const std::string& name,
                       const RectDef& rect, const std::string& text, float fontSize,
                       glm::vec4 outline = TITLE_OUTLINE);

} // namespace content
