#pragma once

#include "engine/core/Engine.h"
#include "tests/support/FrameSteps.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
}

namespace testing_support {

// Boots the whole game headless, as `frutty-duel --headless` does, on a
// temporary data directory (or a given one) with a seed, and steps it on the
// fixed 1/60 s frame. Trace events are collected for assertions.
class GameHarness {
public:
    static constexpr float FRAME = testing_support::FRAME;

    struct Options {
        uint64_t seed = 1;
        std::string dataDirectory; // empty: a temporary one owned by the harness
        bool boot = true;          // load the first scene of the game
        // Stored progress (integer keys) written before the game boots, as an
        // earlier run would have left it: {"boss_cooldown", 0} makes the next level a duel.
        std::vector<std::pair<std::string, int>> progress;
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();

    engine::Engine& Engine() { return *engine_; }
    const std::string& DataDirectory() const { return dataDirectory_; }

    void Step(int frames = 1);
    void RunFor(double seconds);
    // Steps until the predicate holds; false when the timeout (game seconds) ran out.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);
    bool RunUntilScene(const std::string& scene, double timeoutSeconds);

    // A finger press and release at a point of the screen (default: the middle).
    void TapScene();
    void TapAt(float x, float y);
    // Taps the middle of the button on screen, as a player would (so a
    // covered or non-interactable button does not click).
    void Click(const engine::Button& button);
    void PressKey(engine::Key key);

    template <class T> T* Find() const { return engine_->world.FindFirst<T>(); }

    const std::vector<nlohmann::json>& TraceEvents() const { return trace_; }
    std::vector<nlohmann::json> TraceEvents(const std::string& event) const;

private:
    std::unique_ptr<TempDir> ownDirectory_;
    std::string dataDirectory_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<nlohmann::json> trace_;
};

} // namespace testing_support
