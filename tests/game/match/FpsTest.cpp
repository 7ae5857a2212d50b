/*
 * Checks the on-screen frame time label by stepping the engine and reading the label back from the
 * GUI's command list, both at normal speed and with time stopped.
 */
#include "game/match/Fps.h"
#include "engine/core/SceneObject.h"
#include "tests/game/data/GameDataFixture.h"

namespace game {
namespace {

class FpsTest : public testing::GameDataFixture {
protected:
    const engine::Gui::Command* Label() const {
        for (const auto& command : eng.gui.Commands()) {
            if (command.kind == engine::Gui::Command::Kind::LABEL) {
                return &command;
            }
        }
        return nullptr;
    }
};

TEST_F(FpsTest, ShowsTheSmoothedFrameTimeAtTheTopLeft) {
    eng.SetScreenSize(1080, 1920);
    eng.world.Create("Debug").Add<Fps>();

    // The first frame moves a tenth of the way from 0, the next a tenth of what is left.
    const char* expected[] = {"1.7 ms (600 fps)", "3.2 ms (316 fps)"};
    // At 16.67 ms a frame the average goes 1.667, then 1.667 + 15 / 10 = 3.167. The rate comes
    // from the unrounded average: 1000 / 3.167 gives 316, whereas the printed 3.2 would give 312.
    for (const char* text : expected) {
        Step();
        const auto* label = Label();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, text);
    }
    // After 200 more frames the share left of the initial 0 is below a billionth, so the text has
    // settled.
    Step(200);
    const auto* label = Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "16.7 ms (60 fps)");
    EXPECT_EQ(label->fontSize, 38); // 2 % of 1920, whole pixels
    EXPECT_FLOAT_EQ(label->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(label->rect.y, 0.0f);
    EXPECT_FLOAT_EQ(label->rect.width, 1080.0f);
    EXPECT_FLOAT_EQ(label->rect.height, 38.4f);
    EXPECT_EQ(label->color, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
}

TEST_F(FpsTest, PauseStillShowsTheRealFrameTime) {
    eng.world.Create("Debug").Add<Fps>();
    eng.time.SetTimeScale(0.0f);
    Step(200);
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->text, "16.7 ms (60 fps)");
}

} // namespace
} // namespace game
