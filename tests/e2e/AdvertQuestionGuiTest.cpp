// The question a rewarded house advert asks before it is closed early, drawn
// for real over the advert: a cream card with a green RESUME and a red CLOSE
// over the dimmed advert. With FRUTTY_SCREENSHOT_DIR set, the picture is also
// written there as a PNG to look at.
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "game/ui/UIHouseAdvert.h"
#include "tests/game/ui/CanvasPixels.h"
#include "tests/support/AdvertHarness.h"
#include "tests/support/OffscreenGl.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

using testing_support::Rgb;

TEST(AdvertQuestionGuiTest, TheCloseQuestionCoversTheAdvertWithItsTwoAnswers) {
    testing_support::OffscreenGl gl(WIDTH, HEIGHT, "advert question", true);
    ASSERT_TRUE(gl.Ready());
    testing_support::AdvertHarness ads({.remoteConfig = R"({"int_cooldown":"1000"})"});
    ASSERT_TRUE(ads.RunUntilInitialized());
    ads.Eng().SetScreenSize(WIDTH, HEIGHT);
    ASSERT_TRUE(ads.game->RunUntil([&] { return ads.Ads().IsRewardedAvailable(); }, 30.0));
    ads.Ads().ShowRewarded(game::AdController::RewardedType::CONTINUE);
    ads.game->RunFor(1.0);
    game::UIHouseAdvert& view = *game::UIHouseAdvert::instance;
    view.OnCloseClicked();
    ads.game->RunFor(0.5);
    ASSERT_TRUE(view.Asking());

    engine::Renderer renderer;
    engine::UiRenderer interface;
    renderer.SetOverlay([&](int w, int h) { interface.Render(ads.Eng().world, w, h); });
    gl.Bind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.Render(ads.Eng().world, ads.Eng().renderSettings, WIDTH, HEIGHT);
    std::vector<uint8_t> pixels;
    gl.ReadPixels(pixels);
    gl.SaveScreenshot("advert-close-question", pixels);

    const auto at = [&](const engine::SceneObject& object, glm::vec2 offset = {0, 0}) {
        const engine::UiRect r = object.Get<engine::RectTransform>()->GetCanvasRect();
        return game::testing::CanvasPixel(
            pixels, WIDTH, HEIGHT, {r.x + r.width * 0.5f + offset.x, r.y + r.height * 0.5f + offset.y});
    };
    const auto button = [&](const char* name) -> const engine::SceneObject& {
        for (const engine::Button* b : view.closeQuestion->GetAllInChildren<engine::Button>()) {
            if (b->Object().Name() == name) {
                return b->Object();
            }
        }
        ADD_FAILURE() << "no " << name;
        return *view.closeQuestion;
    };
    const Rgb resume = at(button("ResumeButton"), {-150, -45});
    const Rgb close = at(button("CloseButton"), {-150, -45});
    EXPECT_GT(resume.g, resume.r) << "a green RESUME";
    EXPECT_GT(close.r, close.g + 60) << "a red CLOSE";
    const Rgb card = game::testing::CanvasPixel(pixels, WIDTH, HEIGHT, {540, 960 + 40 + 150});
    EXPECT_TRUE(card.r > 225 && card.g > 200 && card.b > 150) << "the cream card";
    const Rgb corner = game::testing::CanvasPixel(pixels, WIDTH, HEIGHT, {60, 1000});
    EXPECT_LT(corner.r + corner.g + corner.b, 300) << "the advert dimmed under the question";
}

} // namespace
