#include "game/match/LoadingController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/game/data/GameDataFixture.h"

namespace game {
namespace {

// Records the logo's fill of every drawn frame, the last one before the switch included.
class FillProbe : public engine::Component {
public:
    engine::Ref<engine::Image> logo;
    std::vector<float>* fills = nullptr;

protected:
    void OnAfterUpdate() override {
        if (logo) {
            fills->push_back(logo->fillAmount);
        }
    }
};

// A loading scene with the logo wired up, and a main scene with more
// preparation steps than the loading wait has room for.
class LoadingControllerTest : public testing::GameDataFixture {
protected:
    LoadingControllerTest() {
        engine::SceneDefinition loading;
        loading.build = [this](engine::World& world) {
            auto& image = world.Create("Logo").Add<engine::Image>();
            image.fillAmount = 0.0f;
            logo = &image;
            world.Create("Controller").Add<LoadingController>().upperGameLogo = &image;
            auto& probe = world.Create("Probe").Add<FillProbe>();
            probe.logo = &image;
            probe.fills = &fills;
        };
        eng.scenes.Register("Loading", std::move(loading));
        engine::SceneDefinition main;
        main.build = [](engine::World& world) { world.Create("Level"); };
        main.prepare.assign(STEPS, [this] { ++prepared; });
        eng.scenes.Register("MainScene", std::move(main));
        eng.scenes.LoadNow("Loading");
    }
    static constexpr int STEPS = 60;
    engine::Ref<engine::Image> logo;
    std::vector<float> fills;
    int prepared = 0;
};

TEST_F(LoadingControllerTest, PreparesDuringTheWaitThenFillsTheLogoAndSwitchesToTheMainScene) {
    Step();
    EXPECT_EQ(prepared, 0) << "the first loading frame goes to the screen without preparation";
    // 0.3 s at 1/60 s after the first frame: nothing is requested before the 19th frame,
    // but the main scene is prepared meanwhile, a few steps a frame.
    Step(17);
    auto* controller = eng.world.FindFirst<LoadingController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->startLoading);
    constexpr int AHEAD = 17 * engine::SceneManager::PREPARE_AHEAD_STEPS;
    EXPECT_EQ(prepared, AHEAD);
    Step();
    EXPECT_TRUE(controller->startLoading);
    EXPECT_EQ(fills, std::vector<float>(19, 0.0f));

    fills.clear();
    for (int frame = 0; frame < 30 && eng.scenes.ActiveScene() == "Loading"; ++frame) {
        Step();
    }
    EXPECT_EQ(eng.scenes.ActiveScene(), "MainScene");
    EXPECT_EQ(eng.world.FindFirst<LoadingController>(), nullptr);
    EXPECT_FALSE(logo); // the loading scene went with the switch
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(prepared, STEPS) << "no step runs twice";
    EXPECT_NEAR(fills.front(), (AHEAD + 1.0f) / STEPS, 1e-5f)
        << "the load goes on from what the wait prepared";
    for (size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GT(fills[i], fills[i - 1]) << i;
    }
    // The engine's 0.9 "prepared" shows as a full logo.
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

TEST_F(LoadingControllerTest, MissingLogoStillLoads) {
    eng.world.FindFirst<LoadingController>()->upperGameLogo = nullptr;
    Step(60);
    EXPECT_EQ(eng.scenes.ActiveScene(), "MainScene");
}

} // namespace
} // namespace game
