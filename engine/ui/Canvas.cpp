#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

// Also here, not only in OnDisable, so that no teardown path leaves a dangling entry.
Canvas::~Canvas() {
    // Harmless if the canvas was already disabled, since removing an absent entry changes nothing.
    OnDisable();
}

glm::ivec2 Canvas::ScreenSize() const {
    if (screenSize_.x > 0 && screenSize_.y > 0) {
        return screenSize_;
    }
    if (Engine::Exists()) {
        const Engine& engine = Engine::Current();
        return {engine.ScreenWidth(), engine.ScreenHeight()};
    }
    return glm::ivec2(referenceResolution);
}

float Canvas::ScaleFactor() const {
    const glm::ivec2 screen = ScreenSize();
    return ScaleFactorFor(screen.x, screen.y);
}

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (expand && referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 &&
        screenHeight > 0) {
        return std::min(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
    }
    return UiLayout::CanvasScale(referenceResolution, matchWidthOrHeight, screenWidth, screenHeight);
}

glm::vec2 Canvas::Size() const {
    // With a scale factor of 2, a 2160 by 3840 screen measures 1080 by 1920 units.
    return glm::vec2(ScreenSize()) / ScaleFactor();
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Registry();
}

void Canvas::OnEnable() {
    auto& canvases = Registry();
    if (std::find(canvases.begin(), canvases.end(), this) == canvases.end()) {
        canvases.push_back(this);
    }
}

void Canvas::OnDisable() {
    auto& canvases = Registry();
    // Keeps the remaining canvases in enable order, which decides ties in sortOrder.
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

} // namespace engine
