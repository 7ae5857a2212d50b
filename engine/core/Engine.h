#pragma once

#include "engine/ads/AdNetwork.h"
#include "engine/analytics/AnalyticsClient.h"
#include "engine/app/AppServices.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Gui.h"

#include <memory>
#include <string>

namespace engine {

class FrameRenderer;

// The services of one running game, and the frame that drives them. One
// engine exists at a time; game code reaches it through Engine::Current().
class Engine {
public:
    struct Config {
        std::string dataDirectory; // empty: an in-memory store and no log file
        // Where the log file goes; empty: the data directory.
        std::string stateDirectory;
        uint64_t seed = 1;
        AdNetwork::Settings ads{};
        AnalyticsClient::Settings analytics{};
        // Where sound goes: a loopback mix in step with the frames suits
        // headless runs and tests; windowed play uses the speakers.
        Audio::Output audio = Audio::Output::LOOPBACK;
        // Where work that can be done again is kept between runs (synthesised
        // sounds); empty: nothing is kept.
        std::string cacheDirectory;
    };

    explicit Engine(const Config& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();

    const std::string& CacheDirectory() const { return cacheDirectory_; }
    static bool Exists();

    // Rendering is optional: headless runs have none.
    void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* GetRenderer() const { return renderer_; }
    // Screen size in pixels that the UI and the GUI pass lay out against.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // One frame of the loop; `frameDelta` is the real or fixed frame time in
    // seconds. While the input has no focus and the app holds then
    // (AppServices::HoldsWithoutFocus), no time passes and sound waits.
    void Frame(float frameDelta);

    Time time;
    Random random;
    Trace trace;
    AppServices app;
    Input input;
    Touch touch;
    Gui gui;
    Audio audio; // before the world: outlives every audio source
    RenderSettings renderSettings;
    PhysicsWorld physics; // before the world: outlives every physics component
    World world;
    SceneManager scenes{world};
    Resources resources{world};
    Tweens tweens;
    std::unique_ptr<SettingsStore> store;
    // The advertising and analytics stand-ins; their events reach the game
    // in the frame's service step, right after input.
    AdNetwork ads{time, tweens, audio, trace};
    AnalyticsClient analytics{trace};

private:
    std::string cacheDirectory_;
    FrameRenderer* renderer_ = nullptr;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
};

} // namespace engine
