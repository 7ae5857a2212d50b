// The hub's panels, the main menu, the reward pop-up and the prize box drawn
// for real (3D stage included): a few pixels that say each layout is on
// screen where a player expects it. With FRUTTY_SCREENSHOT_DIR set, each
// picture is also written there as a PNG to look at.
#include "content/throwables/ThrowableTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
#include "tests/game/ui/CanvasPixels.h"
#include "tests/game/ui/PanelsFixture.h"
#include "tests/support/OffscreenGl.h"

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// At half size a canvas point is halved on its way to a pixel: (30, 1000) is read at pixel (15,
// 500).
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960; // half the canvas's reference size

using testing_support::Rgb;

// SetUp leaves a finished scene and both renderers ready. A test then moves the game on with
// RunFor or Step, calls Draw, and samples the picture with At. At reads the last frame drawn, so a
// change in the scene shows only after another Draw.
class PanelsGuiTest : public PanelsFixture {
protected:
    // One offscreen context serves the whole suite, while the renderers are made anew for each
    // test.
    static void SetUpTestSuite() {
        gl = std::make_unique<testing_support::OffscreenGl>(WIDTH, HEIGHT, "panels", true);
    }
    static void TearDownTestSuite() { gl.reset(); }

    void SetUp() override {
        // A fatal failure here ends SetUp and keeps the test body from running, so no renderer is
        // built without a working context.
        ASSERT_TRUE(gl->Ready());
        // Real frutties, so the prize shows as the player sees it.
        content::RegisterThrowables(eng.resources);
        // Replaces the fixture's one pixel per canvas unit, and comes before BuildPanels so the
        // layout is made for this size from its first frame.
        eng.SetScreenSize(WIDTH, HEIGHT);
        renderer = std::make_unique<engine::Renderer>();
        interface = std::make_unique<engine::UiRenderer>();
        // The interface is drawn through the renderer's overlay hook. The callback holds this
        // fixture and uses its interface member, so no frame may be rendered once TearDown has
        // reset that member.
        renderer->SetOverlay([this](int w, int h) { interface->Render(eng.world, w, h); });
        BuildPanels();
        // A sky-blue stand-in for the arena behind the interface.
        engine::SceneObject& eye = eng.world.Create("Main Camera");
        // The same colour as the clear in Draw. As bytes it is about (115, 178, 242), which fails
        // Dimmed on every channel, so a dimmer that is not drawn is noticed.
        eye.Add<engine::Camera>().backgroundColor = {0.45f, 0.70f, 0.95f, 1.0f};
        engine::SceneObject& sun = eng.world.Create("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.Add<engine::Light>();
    }
    // Both renderers go while the suite's context still exists, since it is released only after
    // the last test.
    void TearDown() override {
        interface.reset();
        renderer.reset();
    }

    // Draws the frame and reads it back.
    void Draw(const std::string& name) {
        // The context's target has to be bound before the clear, the drawing and the read back, so
        // that all three work on the same frame.
        gl->Bind();
        glClearColor(0.45f, 0.70f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer->Render(eng.world, eng.renderSettings, WIDTH, HEIGHT);
        gl->ReadPixels(pixels);
        gl->SaveScreenshot(name, pixels);
    }
    // A pixel at a canvas point (canvas units, origin bottom left).
    Rgb At(glm::vec2 canvasPoint) const { return CanvasPixel(pixels, WIDTH, HEIGHT, canvasPoint); }
    // Canvas units, as At expects. Screen pixels would be off by a factor of two at this size.
    static engine::UiRect RectOf(const engine::Component& widget) {
        return widget.Object().Get<engine::RectTransform>()->GetCanvasRect();
    }
    // Just inside the lower left corner of a widget, clear of its text.
    static glm::vec2 Inside(const engine::Component& widget) {
        const engine::UiRect r = RectOf(widget);
        // 70 units are 35 pixels in this frame.
        return {r.x + 70.0f, r.y + 70.0f};
    }
    static bool Cream(Rgb c) { return c.r > 225 && c.g > 200 && c.b > 150; }
    // Blue may run a little higher than the other channels because the scene behind the dimmer is
    // blue.
    static bool Dimmed(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }

    static inline std::unique_ptr<testing_support::OffscreenGl> gl;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::UiRenderer> interface;
    std::vector<uint8_t> pixels;
};

TEST_F(PanelsGuiTest, MainMenuShowsTheShopButtonsAtTheRightEdge) {
    // Gives the menu time to open and come to rest before its picture is taken.
    RunFor(1.2);
    Draw("main_menu");
    const engine::UiRect shop = RectOf(*Menu().fruttiesButton);
    // Samples 22 units in from the left edge at half height, to hit the button's own colour. The
    // position comes from the laid out rectangle, so moving the button does not break the test.
    const Rgb frutties = At({shop.x + 22, shop.y + shop.height * 0.5f});
    EXPECT_GT(frutties.r, 200);
    EXPECT_LT(frutties.b, 120) << "an orange frutty shop button";
    const engine::UiRect hats = RectOf(*Menu().skinsButton);
    const Rgb skins = At({hats.x + 22, hats.y + hats.height * 0.5f});
    EXPECT_GT(skins.b, 150);
    EXPECT_LT(skins.g, 140) << "a purple skin shop button";
    const engine::UiRect gear = RectOf(*hub->settingsButton->Get<engine::Button>());
    const Rgb settings = At({gear.x + 30, gear.y + gear.height * 0.5f});
    EXPECT_GT(settings.b, 180) << "the blue settings button, top left";
}

TEST_F(PanelsGuiTest, DialogsDimTheSceneUnderACreamCard) {
    RunFor(1.2);
    // The card is looked up through a function so that it is fetched after the dialog has been
    // shown, not while the table is built.
    const struct {
        const char* name;
        std::function<void()> show;
        std::function<void()> hide;
        std::function<const engine::Component*()> card;
    } cases[] = {
        {"quit", [&] { hub->ShowQuit(); }, [&] { hub->HideQuit(); }, [&] { return Quit().popup.Get(); }},
        {"settings", [&] { hub->ShowSettingsMenu(); }, [&] { hub->HideSettingsMenu(); },
         [&] { return Settings().popup.Get(); }},
        {"privacy", [&] { hub->ShowGdprMenu(); }, [&] { hub->HideGdprMenu(); },
         [&] { return Privacy().popup.Get(); }},
        {"debug", [&] { hub->ShowDebug(); }, [&] { hub->HideDebug(); },
         [&]() -> const engine::Component* {
             // This panel's card is found by its child's name. Any component on that object will
             // do, since only its rectangle is used.
             return Debug().Object().GetTransform().Find("Popup")->Object().Get<engine::Image>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        RunFor(0.8);
        Draw(c.name);
        // This point lies near the left edge of the canvas, beside the card, where only the dimmer
        // covers the scene.
        EXPECT_TRUE(Dimmed(At({30, 1000}))) << "the arena behind is dimmed";
        const Rgb card = At(Inside(*c.card()));
        EXPECT_TRUE(Cream(card)) << card.r << " " << card.g << " " << card.b;
        c.hide();
        // Lets the dialog go before the next one is shown, so that one card is not sampled through
        // another.
        RunFor(0.2);
    }
}

TEST_F(PanelsGuiTest, PausePanelAndTutorialHint) {
    RunFor(1.2);
    hub->pauseButton->SetActive(true);
    hub->Pause();
    // A single frame is enough here: the pause panel is expected at full strength at once, unlike
    // the dialogs above.
    Step();
    Draw("pause");
    EXPECT_TRUE(Dimmed(At({30, 1000})));
    // The sample is 70 units in from the left and 90 up from the bottom of the button.
    const Rgb resume =
        At(Inside(*ButtonNamed(Pause(), "ResumeButton").Get<engine::Image>()) + glm::vec2(0, 20));
    EXPECT_GT(resume.g, 150);
    EXPECT_LT(resume.r, 170) << "a green resume button";
    // The pause has to end before the hint is drawn, or its dimmer would darken the sky sampled
    // below.
    hub->Unpause();

    hub->HideMain();
    hub->ShowTutorial();
    RunFor(0.5);
    Draw("tutorial");
    const Rgb sky = At({30, 1500});
    // Undimmed sky has a blue of about 242, so a limit of 200 leaves room for shading but not for
    // a dimmer.
    EXPECT_GT(sky.b, 200) << "the scene stays in view over the hint";
}

TEST_F(PanelsGuiTest, RewardPopUpShowsTheCoinsAndAGreenClaimButton) {
    RunFor(1.2);
    Var::AddBattleCount(4);
    Var::AddWinCount(3);
    hub->ShowReward();
    // This picture, 1.9 s in, is only saved to look at. The checks use the one at 2.5 s.
    RunFor(1.9);
    Draw("reward_confetti");
    RunFor(0.6);
    Draw("reward");
    const Rgb claim = At(Inside(*Reward().claimButton->Get<engine::Image>()) + glm::vec2(0, 20));
    EXPECT_GT(claim.g, 150);
    EXPECT_LT(claim.r, 170) << "a green claim button";
    const engine::UiRect coin = RectOf(*Reward().coinImage);
    const Rgb gold = At({coin.x + coin.width * 0.5f, coin.y + coin.height * 0.5f});
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 140);
    EXPECT_LT(gold.b, 120) << "a gold coin";
}

TEST_F(PanelsGuiTest, PrizeBoxDropsInAndShowsTheWonFruttyOnceOpened) {
    RunFor(1.2);
    hub->ShowPrizeBox();
    RunFor(1.4);
    Draw("prize_box");
    const engine::UiRect box = RectOf(*PrizeBox().prizeBox);
    // The box is sampled at 30% of its height and 100 units left of its middle.
    const glm::vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.3f};
    const Rgb gift = At(centre + glm::vec2(-100, 0));
    EXPECT_GT(gift.b, 150);
    EXPECT_GT(gift.r, 100) << "the purple gift box";

    // Opens the box directly instead of tapping it. The burst at 0.45 s is only saved, and the
    // checks read the frame at 1.05 s.
    PrizeBox().OpenBox();
    RunFor(0.45);
    Draw("prize_box_burst");
    RunFor(0.6);
    Draw("prize_box_open");
    // Uses the rectangle measured before the box was opened, so the prize must appear in the
    // middle of where the box stood.
    const Rgb frutty = At({box.x + box.width * 0.5f, box.y + box.height * 0.5f});
    EXPECT_GT(frutty.r, 180) << "the orange apricot on its stage: " << frutty.r << " " << frutty.g << " "
                             << frutty.b;
    // The closed box needed a blue above 150, so a box still covering this spot in that colour
    // cannot pass as the prize.
    EXPECT_LT(frutty.b, 140);
}

} // namespace
} // namespace game::testing
