/*
 * Sets up an engine on a data directory, stores earlier progress, registers the content and
 * optionally boots it, then lets a test step frames and send input. Taps and keys go through the
 * engine's input as a press and a release on separate frames, so each costs two frames of game
 * time. Trace lines pile up from construction on and are filtered on request.
 */
#include "tests/support/GameHarness.h"

#include "content/GameContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

GameHarness::GameHarness() : GameHarness(Options{}) {
}

GameHarness::GameHarness(const Options& options) {
    if (options.dataDirectory.empty()) {
        // ownDirectory_ is declared before engine_, so the folder is removed only after the engine
        // has been destroyed.
        ownDirectory_ = std::make_unique<TempDir>();
        dataDirectory_ = ownDirectory_->Path();
    } else {
        dataDirectory_ = options.dataDirectory;
    }
    engine_ = std::make_unique<engine::Engine>(
        engine::Engine::Config{.dataDirectory = dataDirectory_, .seed = options.seed});
    // Attached before the content is registered and booted, so events from the boot are collected
    // too. The lambda keeps this harness's address.
    engine_->trace.SetListener([this](const nlohmann::json& line) { trace_.push_back(line); });
    // Progress must be in the store before the boot below, or the first scene would start without
    // it.
    for (const auto& [key, value] : options.progress) {
        engine_->store->SetInt(key, value);
    }
    content::RegisterGameContent(*engine_);
    if (options.boot) {
        content::Boot(*engine_);
    }
}

GameHarness::~GameHarness() = default;

void GameHarness::Step(int frames) {
    testing_support::Step(*engine_, frames);
}

void GameHarness::RunFor(double seconds) {
    testing_support::RunFor(*engine_, seconds);
}

bool GameHarness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    return testing_support::RunUntil(*engine_, predicate, timeoutSeconds);
}

bool GameHarness::RunUntilScene(const std::string& scene, double timeoutSeconds) {
    return RunUntil([&] { return engine_->scenes.ActiveScene() == scene; }, timeoutSeconds);
}

void GameHarness::TapScene() {
    TapAt(engine_->ScreenWidth() * 0.5f, engine_->ScreenHeight() * 0.5f);
}

void GameHarness::TapAt(float x, float y) {
    using Kind = engine::FingerEvent::Kind;
    engine_->input.PushFinger({Kind::DOWN, 0, {x, y}});
    Step();
    engine_->input.PushFinger({Kind::UP, 0, {x, y}});
    Step();
}

void GameHarness::Click(const engine::Button& button) {
    const engine::RectTransform* rect = button.Object().Get<engine::RectTransform>();
    // A button without a RectTransform is not tapped, and no frame passes.
    if (!rect) {
        return;
    }
    const engine::ScreenRect r = rect->GetScreenRect();
    TapAt(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

void GameHarness::PressKey(engine::Key key) {
    engine_->input.PushKey(key, true);
    Step();
    engine_->input.PushKey(key, false);
    Step();
}

std::vector<nlohmann::json> GameHarness::TraceEvents(const std::string& event) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace_) {
        // A line without an "event" field reads as an empty string here instead of throwing.
        if (line.value("event", "") == event) {
            out.push_back(line);
        }
    }
    return out;
}

} // namespace testing_support
