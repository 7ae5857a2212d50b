#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include <functional>

namespace engine {
class Engine;
}

// How the game's frames are drawn in a window or a page: the 3D renderer with
// the interface drawn into it (canvases in slices between 3D panels, the
// immediate GUI on top, full-screen panels tinting or hiding what lies under
// them). Made once a GL context is current; while it lives the engine draws
// through it.
class GameDrawing {
public:
    explicit GameDrawing(engine::Engine& engine);
    ~GameDrawing();
    GameDrawing(const GameDrawing&) = delete;
    GameDrawing& operator=(const GameDrawing&) = delete;

    // Compiles ahead what the first appearance of a widget, and the first
    // frame with 3D in it, would stall on, while `msLeft()` stays above 0.
    void WarmUp(const std::function<double()>& msLeft);

    engine::Renderer& GetRenderer() { return renderer_; }

private:
    engine::Engine& engine_;
    engine::Renderer renderer_;
    engine::UiRenderer interface_;
};
