#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

// A text in the object's rect: UTF-8, bold mobile-game style with an
// optional outline and drop shadow. Lengths are canvas units; glyphs are
// rasterised at the pixel size they cover on screen.
class Text : public Component {
public:
    // Designer settings.
    std::string text;
    float fontSize = 48.0f; // em size
    glm::vec4 color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAnchor alignment = TextAnchor::MIDDLE_CENTER;
    TextWrap wrap = TextWrap::WRAP;
    float lineSpacing = 1.0f;

    float outlineWidth = 0.0f; // 0: no outline
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f}; // alpha 0: no shadow
    glm::vec2 shadowOffset{0.0f, -4.0f};           // y up

    std::shared_ptr<Font> font; // null: Font::Default()
    bool raycastTarget = false;

    // The font drawn with: `font` or the default one (null if none loads).
    std::shared_ptr<Font> ResolvedFont() const { return font ? font : Font::Default(); }

    // Size the text wants in canvas units: the widest line without wrapping,
    // and the height of all lines when wrapped at `wrapWidth` (<= 0: no wrap).
    // 0 without a font.
    float PreferredWidth() const;
    float PreferredHeight(float wrapWidth = 0.0f) const;
};

} // namespace engine
