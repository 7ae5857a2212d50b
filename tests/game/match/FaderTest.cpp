/*
 * Checks the full-screen cover that Var::ChangeScene lays over a scene change. The fixture
 * registers and loads a small main scene and counts how often it is built. The tests request a
 * change, step the engine, and compare the Fader's fields with the rectangle in the GUI's command
 * list. A fade has two halves: opacity rises until the cover is opaque, the scene is built in that
 * same step, and opacity then falls until the fader is gone.
 */
#include "game/match/Fader.h"
#include "engine/core/SceneObject.h"
#include "game/data/Var.h"
#include "tests/game/data/GameDataFixture.h"

namespace game {
namespace {

constexpr glm::vec4 DARK{0.05f, 0.05f, 0.05f, 1.0f};
constexpr float DAMP = 3.25f;

class FaderTest : public testing::GameDataFixture {
protected:
    FaderTest() {
        engine::SceneDefinition scene;
        scene.build = [this](engine::World& world) {
            // The constructor's LoadNow already runs this once, so a test starts with builds at 1
            // and a single scene change brings it to 2.
            ++builds;
            world.Create("Level");
        };
        eng.scenes.Register("MainScene", std::move(scene));
        eng.scenes.LoadNow("MainScene");
    }
    Fader* FindFader() const {
        auto all = eng.world.FindAll<Fader>(true);
        return all.empty() ? nullptr : all.front();
    }
    // Null when the frame drew no rectangle. The result points into the GUI's command list, so the
    // tests fetch it again after stepping.
    const engine::Gui::Command* Cover() const {
        for (const auto& command : eng.gui.Commands()) {
            if (command.kind == engine::Gui::Command::Kind::RECT) {
                return &command;
            }
        }
        return nullptr;
    }
    int builds = 0;
};

TEST_F(FaderTest, CoversLoadsAndFadesInOverTheNewSceneEvenWhilePaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        eng.time.SetTimeScale(timeScale);
        const int buildsBefore = builds;
        Var::ChangeScene("MainScene", DARK, DAMP);

        // Fading out: 44 steps of about 5.4 % of the distance to 1.1.
        float drawnAlpha = 0.0f;
        for (int step = 1; step <= 44; ++step) {
            Step();
            Fader* fader = FindFader();
            ASSERT_NE(fader, nullptr) << "step " << step;
            const auto* cover = Cover();
            ASSERT_NE(cover, nullptr) << "step " << step;
            // The rectangle is drawn with the opacity the previous step left behind, so it lags
            // one step and the first cover is fully transparent.
            EXPECT_FLOAT_EQ(cover->color.a, drawnAlpha) << "step " << step;
            drawnAlpha = fader->alpha;
            // Each step leaves 1 - 3.25 / 60 = 0.9458 of the distance to 1.1. Step 43 gives about
            // 0.9997 and step 44 about 1.005, the first value that counts as opaque.
            const bool covered = step == 44;
            EXPECT_EQ(fader->alpha >= 1.0f, covered) << "step " << step;
            EXPECT_EQ(builds, buildsBefore + (covered ? 1 : 0)) << "step " << step;
            EXPECT_EQ(fader->isFadeIn, covered) << "step " << step;
        }
        const auto* cover = Cover();
        EXPECT_EQ(cover->color, glm::vec4(0.05f, 0.05f, 0.05f, cover->color.a));
        EXPECT_FLOAT_EQ(cover->rect.width, static_cast<float>(eng.ScreenWidth()));
        EXPECT_FLOAT_EQ(cover->rect.height, static_cast<float>(eng.ScreenHeight()));

        // Fading in over the new scene: it draws until its opacity reaches 0, then goes.
        for (int step = 1; step <= 44; ++step) {
            Step();
            EXPECT_NE(Cover(), nullptr) << "step " << step;
            EXPECT_EQ(FindFader() != nullptr, step < 44) << "step " << step;
        }
        EXPECT_EQ(builds, buildsBefore + 1);
        EXPECT_EQ(eng.world.FindByName("Fader"), nullptr);
        Step();
        EXPECT_EQ(Cover(), nullptr);
    }
}

TEST_F(FaderTest, LongFrameJumpsStraightToTheTarget) {
    Var::ChangeScene("MainScene", DARK, DAMP);
    eng.Frame(0.5f); // 3.25 x 0.5 >= 1
    ASSERT_NE(FindFader(), nullptr);
    // The step factor 3.25 x 0.5 = 1.625 is held at 1; unclamped, the alpha would overshoot to
    // about 1.79.
    EXPECT_FLOAT_EQ(FindFader()->alpha, 1.1f);
    EXPECT_EQ(builds, 2);
    eng.Frame(0.5f);
    EXPECT_EQ(FindFader(), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST_F(FaderTest, ChangeSceneKillsRunningTimersWithoutCompletingThem) {
    bool fired = false, completed = false;
    float value = 0.0f;
    eng.tweens.DelayedCall(0.2f, [&fired] { fired = true; });
    eng.tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5f)
        .OnComplete([&completed] { completed = true; });
    // About 0.05 s: both the 0.2 s call and the 0.5 s tween are still under way when the scene
    // changes.
    Step(3);
    const float valueAtChange = value;

    Var::ChangeScene("MainScene", DARK, DAMP);
    EXPECT_EQ(eng.tweens.ActiveCount(), 0);
    const Fader* fader = FindFader();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->Object().Name(), "Fader");
    EXPECT_EQ(fader->fadeScene, "MainScene");
    EXPECT_EQ(fader->fadeColor, DARK);
    EXPECT_FLOAT_EQ(fader->fadeDamp, DAMP);
    EXPECT_TRUE(fader->start);

    // Two seconds outlast both timers and the 88 steps of the fade, so the fader pointer above
    // must not be used after this.
    Step(120);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(value, valueAtChange);
}

TEST_F(FaderTest, DoesNothingUntilStarted) {
    Fader& fader = eng.world.Create("Fader").Add<Fader>();
    fader.fadeScene = "MainScene";
    Step(60);
    EXPECT_EQ(Cover(), nullptr);
    EXPECT_FLOAT_EQ(fader.alpha, 0.0f);
    EXPECT_EQ(builds, 1);
}

} // namespace
} // namespace game
