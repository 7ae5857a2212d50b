#include "engine/core/SceneManager.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

namespace {

// A page without cross-origin isolation has no threads.
#ifdef __EMSCRIPTEN__
constexpr bool ASIDE_ON_A_THREAD = false;
#else
constexpr bool ASIDE_ON_A_THREAD = true;
#endif

} // namespace

SceneManager::~SceneManager() {
    FinishAside();
}

void SceneManager::Register(const std::string& name, SceneDefinition definition) {
    FRUTTY_ASSERT(definition.build != nullptr, "a scene needs a build function");
    scenes_[name] = std::move(definition);
}

void SceneManager::Load(const std::string& name) {
    FRUTTY_ASSERT(Has(name), "register the scene before loading it");
    pending_ = name;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadAsync(const std::string& name) {
    FRUTTY_ASSERT(Has(name), "register the scene before loading it");
    StartAside(name);
    async_ = std::make_shared<SceneLoad>();
    async_->scene = name;
    // asyncStep_ counts the steps Prepare has done for preparing_. It is kept only when this load
    // is for that same scene, so with 6 steps and 3 done the load starts at 0.9 * 3 / 6 = 0.45.
    if (preparing_ != name) {
        asyncStep_ = 0;
    }
    preparing_.clear();
    const size_t steps = scenes_.at(name).prepare.size();
    async_->progress = steps ? 0.9f * static_cast<float>(asyncStep_) / static_cast<float>(steps) : 0.0f;
    return async_;
}

void SceneManager::Prepare(const std::string& name) {
    FRUTTY_ASSERT(Has(name), "register the scene before preparing it");
    FRUTTY_ASSERT(!async_, "a scene is loading already; prepare before LoadAsync");
    preparing_ = name;
    asyncStep_ = 0;
    prepareAsked_ = true;
    StartAside(name);
}

void SceneManager::StartAside(const std::string& name) {
    if (std::find(startedAside_.begin(), startedAside_.end(), name) != startedAside_.end()) {
        return;
    }
    startedAside_.push_back(name);
    const auto& steps = scenes_.at(name).prepareAside;
    if (steps.empty()) {
        return;
    }
    FinishAside();
    if constexpr (ASIDE_ON_A_THREAD) {
        aside_ = std::async(std::launch::async, [steps] {
            for (const auto& step : steps) {
                step();
            }
        });
    } else {
        asideSlices_ = steps;
        asideNext_ = 0;
    }
}

void SceneManager::FinishAside() {
    if (aside_.valid()) {
        aside_.get();
    }
    while (asideNext_ < asideSlices_.size()) {
        asideSlices_[asideNext_++]();
    }
}

int SceneManager::SubscribeLoaded(LoadedHandler handler) {
    int id = nextHandlerId_++;
    loadedHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void SceneManager::UnsubscribeLoaded(int id) {
    std::erase_if(loadedHandlers_, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::EndOfFrame() {
    if (asideNext_ < asideSlices_.size()) {
        asideSlices_[asideNext_++]();
    }
    if (async_) {
        const SceneDefinition& definition = scenes_.at(async_->scene);
        if (asyncStep_ < definition.prepare.size()) {
            definition.prepare[asyncStep_++]();
            async_->progress =
                0.9f * static_cast<float>(asyncStep_) / static_cast<float>(definition.prepare.size());
        } else {
            std::shared_ptr<SceneLoad> done = std::move(async_);
            SwitchTo(done->scene);
            done->progress = 1.0f;
            done->isDone = true;
        }
    } else if (prepareAsked_) {
        prepareAsked_ = false;
    } else if (!preparing_.empty()) {
        const auto& steps = scenes_.at(preparing_).prepare;
        for (size_t i = 0; i < PREPARE_AHEAD_STEPS && asyncStep_ < steps.size(); ++i) {
            steps[asyncStep_++]();
        }
    }
    if (!pending_.empty()) {
        std::string name = std::move(pending_);
        pending_.clear();
        SwitchTo(name);
    }
}

void SceneManager::LoadNow(const std::string& name) {
    FRUTTY_ASSERT(Has(name), "register the scene before loading it");
    SwitchTo(name);
}

void SceneManager::SwitchTo(const std::string& name) {
    StartAside(name);
    FinishAside();
    world_.DestroySceneObjects();
    active_ = name;
    world_.BeginBuild();
    scenes_.at(name).build(world_);
    world_.EndBuild();
    // Copy: a handler may subscribe or unsubscribe while we call them.
    auto handlers = loadedHandlers_;
    for (const auto& [id, handler] : handlers) {
        bool stillSubscribed = std::any_of(loadedHandlers_.begin(), loadedHandlers_.end(),
                                           [id = id](const auto& entry) { return entry.first == id; });
        if (stillSubscribed) {
            handler(name);
        }
    }
}

} // namespace engine
