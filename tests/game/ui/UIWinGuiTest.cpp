// The result screens and the HUD drawn for real: a few pixels that say the
// layout is on screen where a player expects it. With FRUTTY_SCREENSHOT_DIR
// set, each picture is also written there as a PNG to look at.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/game/ui/CanvasPixels.h"
#include "tests/game/ui/ResultScreensFixture.h"
#include "tests/support/OffscreenGl.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960; // half the canvas's reference size

using testing_support::Rgb;

class UIWinGuiTest : public ResultScreensFixture {
protected:
    static void SetUpTestSuite() {
        gl = std::make_unique<testing_support::OffscreenGl>(WIDTH, HEIGHT, "screens");
    }
    static void TearDownTestSuite() { gl.reset(); }

    void SetUp() override {
        ASSERT_TRUE(gl->Ready());
        eng.SetScreenSize(WIDTH, HEIGHT);
        renderer = std::make_unique<engine::UiRenderer>();
    }
    void TearDown() override { renderer.reset(); }

    // Draws the canvas over a sky-blue stand-in for the 3D picture and reads it back.
    void Draw(const std::string& name) {
        gl->Bind();
        glClearColor(0.45f, 0.70f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Render(eng.world, WIDTH, HEIGHT);
        gl->ReadPixels(pixels);
        gl->SaveScreenshot(name, pixels);
    }
    // A pixel at a canvas point (canvas units, origin bottom left).
    Rgb At(float canvasX, float canvasY) const {
        return CanvasPixel(pixels, WIDTH, HEIGHT, {canvasX, canvasY});
    }
    // The widget's centre in canvas units.
    static glm::vec2 CentreOf(const engine::Component& widget) {
        return widget.Object().Get<engine::RectTransform>()->GetCanvasRect().Center();
    }

    static inline std::unique_ptr<testing_support::OffscreenGl> gl;
    std::unique_ptr<engine::UiRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(UIWinGuiTest, HudBarsAndBannerDrawAtTheTop) {
    BuildScreens();
    hub->ShowPlayerHealth(true);
    hub->ShowBotHealth(true);
    hub->ShowLevel();
    player.controller->DoDamage(4, false);
    RunFor(1.0);
    Draw("hud");

    const Rgb playerFill = At(CentreOf(*PlayerBar().healthbar).x - 150, CentreOf(*PlayerBar().healthbar).y);
    EXPECT_GT(playerFill.g, 150) << "green health left on the player's bar";
    const Rgb botFill = At(CentreOf(*BotBar().healthbar).x, CentreOf(*BotBar().healthbar).y);
    EXPECT_GT(botFill.r, 200) << "red health on the opponent's bar";
    const Rgb ribbon = At(540 - 330, CentreOf(*Banner().levelText).y);
    EXPECT_GT(ribbon.r, 200);
    EXPECT_LT(ribbon.b, 120) << "the orange ribbon";
}

TEST_F(UIWinGuiTest, VictoryShowsStarsRewardAndClaimButton) {
    BuildScreens();
    BotRole().coins = 45;
    BotRole().exp = 70; // a level-up with some experience left
    hub->ShowWin();
    RunFor(3.0);
    Draw("win");

    const Rgb star = At(CentreOf(*Win().star2).x, CentreOf(*Win().star2).y);
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 120) << "a gold star";
    const glm::vec2 claim = CentreOf(*Win().claimButton);
    const Rgb button = At(claim.x - 200, claim.y);
    EXPECT_GT(button.g, 140);
    EXPECT_LT(button.r, 160) << "a green claim button";
    const Rgb dimmed = At(60, 900);
    EXPECT_LT(dimmed.b, 120) << "the scene behind is dimmed";
}

TEST_F(UIWinGuiTest, DefeatShowsContinueAndLaterNoThanks) {
    BuildScreens();
    hub->ShowLose();
    RunFor(5.0);
    Draw("lose");

    const glm::vec2 proceed = CentreOf(*Lose().buttonWrapper);
    const Rgb button = At(proceed.x + 200, proceed.y - 60); // the face under the label
    EXPECT_GT(button.r, 200);
    EXPECT_LT(button.b, 120) << "an orange continue button";
    const glm::vec2 decline = CentreOf(*Lose().noThanksButton);
    const Rgb label = At(decline.x, decline.y);
    EXPECT_GT(label.r + label.g + label.b, 0);
}

} // namespace
} // namespace game::testing
