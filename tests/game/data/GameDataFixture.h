/*
 * Gives each data test its own seeded engine and collects the log lines so that tests can look for
 * exact messages.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/match/Fader.h"
#include "tests/support/FrameSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace game::testing {

// A fresh engine on an in-memory store (a fresh install) with the log lines
// captured. Frames step at 1/60 s.
class GameDataFixture : public ::testing::Test {
protected:
    static constexpr float STEP = testing_support::FRAME;

    GameDataFixture() {
        engine::Log::SetQuiet(true);
        engine::Log::SetListener([this](std::string_view line) { logLines.emplace_back(line); });
        Fader::Install();
    }
    ~GameDataFixture() override {
        // The listener writes to `logLines`, so it is taken off before the members are destroyed.
        engine::Log::SetListener(nullptr);
        engine::Log::SetQuiet(false);
    }

    void Step(int frames = 1) { testing_support::Step(eng, frames); }
    // Matches a whole line, not a part of one.
    bool Logged(std::string_view line) const {
        for (const std::string& l : logLines) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> logLines;
    // Built before the constructor's body runs, so lines logged while the engine starts are not
    // captured.
    engine::Engine eng{{.dataDirectory = "", .seed = 1}};
};

} // namespace game::testing
