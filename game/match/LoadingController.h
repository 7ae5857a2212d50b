#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Image;
struct SceneLoad;
} // namespace engine

namespace game {

// The loading scene's controller: loads "MainScene" in the background and
// fills the logo with the load's progress. The new scene replaces the loading
// scene, and this component with it, as soon as the load is done.
class LoadingController : public engine::Component {
public:
    // Designer setting: the logo picture whose fill amount shows the progress.
    engine::Ref<engine::Image> upperGameLogo;
    bool startLoading = false; // the load has been requested

    // Seconds after the first frame before the load starts, so the logo is on
    // screen before the first preparation step takes its time.
    static constexpr float LOAD_DELAY = 0.3f;
    // The loading screen's frames are paced like the game's: faster ones would only burn the CPU.
    static constexpr int TARGET_FRAME_RATE = 60;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::shared_ptr<const engine::SceneLoad> loading_;
};

} // namespace game
