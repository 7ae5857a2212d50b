#include "app/GameDrawing.h"

#include "engine/core/Engine.h"

GameDrawing::GameDrawing(engine::Engine& engine) : engine_(engine) {
    // In slices, so that 3D panels drawn between canvases are covered by the canvases above.
    renderer_.SetLayeredOverlay([this](int width, int height, int64_t after, int64_t upTo) {
        interface_.Render(engine_.world, width, height, after, upTo);
    });
    renderer_.SetGuiOverlay(
        [this](const engine::Gui& gui, int width, int height) { interface_.RenderGui(gui, width, height); });
    // Nothing of the 3D shows under a full-screen opaque panel (an advert): it
    // is not drawn. Under a full-screen dimmer it is drawn dimmed.
    renderer_.SetInterfaceTint([this](int width, int height, int64_t upTo) {
        return interface_.TintUnder(engine_.world, width, height, upTo);
    });
    engine_.SetRenderer(&renderer_);
}

GameDrawing::~GameDrawing() {
    engine_.SetRenderer(nullptr);
}

void GameDrawing::WarmUp(const std::function<double()>& msLeft) {
    if (!interface_.WarmUp(msLeft())) {
        renderer_.WarmUp(msLeft());
    }
}
