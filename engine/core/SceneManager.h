#pragma once

#include "engine/core/World.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Progress of an asynchronous scene load: 0..0.9 while preparing, 1 once the
// new scene is switched in.
struct SceneLoad {
    std::string scene;
    float progress = 0.0f;
    bool isDone = false;
};

// A scene is a builder run inside one build batch. Preparation steps (warming
// templates, meshes, shaders) run one per frame during an asynchronous load.
// Steps that touch nothing the running scene uses (synthesising sounds,
// painting pictures into caches of their own) run aside, in order, on a
// worker thread; the scene is not built before they are done.
struct SceneDefinition {
    std::function<void(World&)> build;
    std::vector<std::function<void()>> prepare;
    std::vector<std::function<void()>> prepareAside;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    // Waits for any preparation running aside.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, SceneDefinition definition);
    bool Has(const std::string& name) const { return scenes_.count(name) != 0; }

    // Plain load: the switch happens at the end of the current frame.
    void Load(const std::string& name);
    // Asynchronous load: one preparation step per frame, then the switch.
    // Steps already run by Prepare are not run again.
    std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name);
    // Runs a scene's preparation steps ahead of its load, PREPARE_AHEAD_STEPS
    // per frame, while the current scene waits anyway; nothing switches. The
    // steps begin at the end of the next frame, so the frame that asks (a
    // loading screen's first) reaches the screen without them. Its aside
    // steps start at once, on their thread.
    void Prepare(const std::string& name);
    static constexpr size_t PREPARE_AHEAD_STEPS = 3;
    // Returns once the aside steps started for any scene have run. A scene's
    // aside steps run once per manager, whichever of Prepare, LoadAsync or a
    // switch to it comes first.
    void FinishAside();

    const std::string& ActiveScene() const { return active_; }

    // Called with the new scene's name after every switch, once its objects are created.
    using LoadedHandler = std::function<void(const std::string&)>;
    // Returns an id for Unsubscribe. Handlers may (un)subscribe while being called.
    int SubscribeLoaded(LoadedHandler handler);
    void UnsubscribeLoaded(int id);

    // End-of-frame step of the loop: advances an async load, performs a pending switch.
    void EndOfFrame();
    // Switches in at once (start-up and tests).
    void LoadNow(const std::string& name);

private:
    void SwitchTo(const std::string& name);
    void StartAside(const std::string& name);

    World& world_;
    std::map<std::string, SceneDefinition> scenes_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<SceneLoad> async_;
    size_t asyncStep_ = 0;
    std::string preparing_;     // the scene Prepare works on; its steps done so far are asyncStep_
    bool prepareAsked_ = false; // Prepare was called in this frame
    std::vector<std::string> startedAside_;
    std::future<void> aside_;
    // Without threads (the browser) the aside steps run here instead, one at
    // the end of each frame, and whatever is left when the scene switches in.
    std::vector<std::function<void()>> asideSlices_;
    size_t asideNext_ = 0;
    std::vector<std::pair<int, LoadedHandler>> loadedHandlers_;
    int nextHandlerId_ = 1;
};

} // namespace engine
