#include "game/match/LoadingController.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

namespace {
// Asynchronous loads report up to this until the new scene is switched in.
constexpr float PREPARED_PROGRESS = 0.9f;
} // namespace

void LoadingController::OnStart() {
    engine::Engine& engine = engine::Engine::Current();
    // The loading screen is on show for LOAD_DELAY anyway: build the main
    // scene's templates and sounds meanwhile, so they do not add to it.
    engine.scenes.Prepare("MainScene");
    engine.time.SetTargetFrameRate(TARGET_FRAME_RATE);
    After(LOAD_DELAY, [this] {
        loading_ = engine::Engine::Current().scenes.LoadAsync("MainScene");
        startLoading = true;
    });
}

void LoadingController::OnUpdate() {
    if (!startLoading || !loading_) {
        return;
    }
    if (engine::Image* logo = upperGameLogo.Get()) {
        logo->fillAmount = std::clamp(loading_->progress / PREPARED_PROGRESS, 0.0f, 1.0f);
    }
}

} // namespace game
