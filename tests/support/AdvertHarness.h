#pragma once

#include "engine/core/Engine.h"
#include "game/services/AdController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The whole game on a data folder that may hold a remote configuration,
// with every advert load filled so that tests wait only on the timers.
class AdvertHarness {
public:
    struct Options {
        const char* remoteConfig = nullptr; // text of remote_config.json; nullptr: no file
        std::vector<std::pair<std::string, int>> progress{{"gdpr_shown", 1}};
        uint64_t seed = 11;
    };

    explicit AdvertHarness(const Options& options) {
        if (options.remoteConfig) {
            std::ofstream(dir.File("remote_config.json")) << options.remoteConfig;
        }
        game = std::make_unique<GameHarness>(GameHarness::Options{
            .seed = options.seed, .dataDirectory = dir.Path(), .progress = options.progress});
        Eng().ads.settings.fillRate = 1.0f;
    }

    engine::Engine& Eng() { return game->Engine(); }
    game::AdController& Ads() { return *game::AdController::instance; }
    // The loading scene hands over to the main scene, where the controllers live.
    bool RunUntilMainScene() {
        return game->RunUntilScene("MainScene", 10.0) && game::AdController::instance;
    }
    bool RunUntilInitialized() {
        return game->RunUntil(
            [] { return game::AdController::instance && game::AdController::instance->adsInitialized; },
            10.0);
    }
    // Watches the advert on screen to the end of its countdown and closes it.
    void WatchAndClose() {
        game->RunUntil([this] { return Eng().ads.Shown() && Eng().ads.Shown()->remaining <= 0.0f; }, 60.0);
        Eng().ads.CloseShown();
        game->Step();
    }
    // The lines of analytics.jsonl, parsed.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(dir.File("analytics.jsonl"));
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    int Count(const std::string& kind, const std::string& action) const {
        int n = 0;
        for (const auto& e : game->TraceEvents("ad")) {
            n += e["kind"] == kind && e["action"] == action ? 1 : 0;
        }
        return n;
    }

    TempDir dir;
    std::unique_ptr<GameHarness> game;
};

} // namespace testing_support
