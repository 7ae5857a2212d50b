#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// The root of a widget tree drawn as a screen-space overlay over the 3D
// picture. Its rect is always the whole screen, measured in canvas units: the
// screen size divided by ScaleFactor(). Children lay out against it through
// their RectTransform. A canvas under another canvas draws as part of that
// one (in place, its sortOrder ignored).
class Canvas : public Component {
public:
    Canvas() = default;
    ~Canvas() override;

    // Designer settings.
    glm::vec2 referenceResolution{1080.0f, 1920.0f}; // canvas units the layout was designed for
    float matchWidthOrHeight = 0.5f;                 // 0 follows the width, 1 the height (log2 blend)
    // Instead of the blend: the largest scale at which the whole reference
    // resolution fits the screen, so that a layout made for a portrait phone
    // keeps every part on screen in a landscape window too (the canvas then
    // grows wider than the reference, or taller on a slimmer phone).
    bool expand = false;
    int sortOrder = 0; // higher draws later (on top); ties keep enable order

    // Screen size in pixels the layout is computed for: the one set with
    // SetScreenSize, else the running engine's screen size, else the reference
    // resolution (no engine, e.g. in a plain World).
    glm::ivec2 ScreenSize() const;
    // Pins the screen size (tests, or a canvas drawn into an off-screen
    // target); (0, 0) goes back to following the engine.
    void SetScreenSize(int width, int height) { screenSize_ = {width, height}; }

    // Pixels per canvas unit at ScreenSize() / at a given screen size.
    float ScaleFactor() const;
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    // The canvas rect's size in canvas units at ScreenSize().
    glm::vec2 Size() const;

    // Active and enabled canvases in the order they were enabled, for the UI
    // renderer. Only canvases of live scenes appear (templates never enable).
    static const std::vector<Canvas*>& ActiveCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::ivec2 screenSize_{0, 0};
};

} // namespace engine
