/*
 * Renders a small world into a real window and reads pixels back to check where a panel camera's
 * objects land relative to the panel, the popup and the main scene. The window and the UI renderer
 * are shared by the whole suite, while each test builds its own world in SetUp. A test adjusts the
 * panel or its camera, calls Render, which fits the camera and then draws, and samples single
 * pixels by colour. Pixel coordinates count from the top left, canvas coordinates from the bottom
 * left.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/WindowedRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

using testing_support::Rgb;

// The picture of a panel showing a red box: a blue main scene, a panel in the
// bottom-left quarter of the screen, and a white popup image over the right
// half of the panel. The box is 30 px wide in the middle of the panel
// (x 25..55, y 75..105 from the top left); the popup covers x 40..80.
class PanelCameraGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display = new testing_support::WindowedRenderer(WIDTH, HEIGHT);
        // Without a renderer ui stays null; the assertion in SetUp then ends each test before
        // anything uses it.
        if (display->Renderer()) {
            ui = new UiRenderer();
        }
    }
    static void TearDownTestSuite() {
        delete ui; // while the context is still current
        ui = nullptr;
        delete display;
        display = nullptr;
    }

    void SetUp() override {
        renderer = display->Renderer();
        ASSERT_TRUE(renderer) << "needs a display (run under xvfb-run -a): " << display->Error();
        // The renderer outlives each fixture, and this callback captures the current one, so every
        // test has to install its own before it renders.
        renderer->SetOverlay([this](int width, int height) { ui->Render(world, width, height); });
        renderer->SetGuiOverlay(nullptr);
        settings.fog = false;

        SceneObject& mainCamera = world.Create("Main Camera");
        mainCamera.GetTransform().SetPosition({0, 0, -5});
        Camera& main = mainCamera.Add<Camera>();
        main.backgroundColor = {0, 0, 1, 1};
        // Keeps the box out of the main view, so red pixels can come only from the panel camera.
        main.SetLayerDrawn(PanelCamera::INTERFACE_LAYER, false);

        SceneObject& canvasObject = world.Create("Canvas");
        Canvas& canvas = canvasObject.Add<Canvas>();
        canvas.referenceResolution = {WIDTH, HEIGHT};
        // The screen matches the reference resolution, so one canvas unit is one pixel and the
        // rectangles below can be read as pixels.
        canvas.SetScreenSize(WIDTH, HEIGHT);
        RectTransform& panel = Rect(canvasObject, {0, 0}, {80, 60});
        RectTransform& popup = Rect(canvasObject, {40, 0}, {40, 60});
        popup.Object().Add<Image>().color = {1, 1, 1, 1};

        // The panel's stage, far from the scene, on the interface layer.
        SceneObject& box = world.Create("Box");
        box.GetTransform().SetPosition({100, 0, 0});
        box.Add<MeshRenderer>(MeshFactory::Box(glm::vec3(1.0f)),
                              Material::Make({1, 0, 0, 1}, Material::Shading::UNLIT));
        box.SetLayer(PanelCamera::INTERFACE_LAYER);

        SceneObject& stageCamera = world.Create("Panel Camera");
        stageCamera.GetTransform().SetPosition({100, 0, -5});
        Camera& camera = stageCamera.Add<Camera>();
        // With an orthographic view the box's size on screen does not depend on the camera's
        // distance of 5.
        camera.orthographic = true;
        panelCamera = &stageCamera.Add<PanelCamera>();
        panelCamera->panel = &panel;
        panelCamera->worldUnitsPerCanvasUnit = 1.0f / 30.0f; // 60 units of panel height show 2 world units
    }

    // With anchors and pivot all at zero, sizeDelta is the full size and anchoredPosition is the
    // offset from the canvas's bottom-left corner.
    RectTransform& Rect(SceneObject& canvas, glm::vec2 bottomLeft, glm::vec2 size) {
        RectTransform& rect = world.Create("Rect", &canvas.GetTransform()).Add<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = bottomLeft;
        rect.sizeDelta = size;
        return rect;
    }

    // No engine frame loop runs here, so the camera is fitted by hand. Fit must come before the
    // draw, or changes a test made to the panel would not reach the picture.
    void Render() {
        panelCamera->Fit();
        renderer->Render(world, settings, WIDTH, HEIGHT);
    }
    static Rgb Pixel(int x, int y) { return display->Pixel(x, y); }
    static bool IsRed(Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool IsWhite(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }
    static bool IsBlue(Rgb p) { return p.r < 60 && p.g < 60 && p.b > 200; }

    static inline testing_support::WindowedRenderer* display = nullptr;
    static inline UiRenderer* ui = nullptr;
    Renderer* renderer = nullptr;
    World world;
    RenderSettings settings;
    PanelCamera* panelCamera = nullptr;
};

TEST_F(PanelCameraGuiTest, ObjectsShowInsideThePanelOnlyAndUnderThePopup) {
    Render();
    EXPECT_TRUE(IsRed(Pixel(30, 90))) << "the box inside the panel";
    EXPECT_TRUE(IsBlue(Pixel(20, 90))) << "panel around the box: the scene shows through";
    EXPECT_TRUE(IsBlue(Pixel(120, 30))) << "outside the panel";
    EXPECT_TRUE(IsBlue(Pixel(40, 30))) << "above the panel, where a full-screen camera would draw the box";
    // x 50 lies inside both the box (25..55) and the popup (40..80), so this pixel shows which of
    // them is drawn last.
    EXPECT_TRUE(IsWhite(Pixel(50, 90))) << "the popup covers the panel's objects";
}

TEST_F(PanelCameraGuiTest, OverUiPanelDrawsItsObjectsOverTheCanvas) {
    panelCamera->overUi = true;
    Render();
    EXPECT_TRUE(IsRed(Pixel(30, 90)));
    EXPECT_TRUE(IsRed(Pixel(50, 90))) << "over the image";
    // x 70 is past the box's right edge at 55 but still within the popup, which ends at 80.
    EXPECT_TRUE(IsWhite(Pixel(70, 90))) << "the image around the box stays";
}

TEST_F(PanelCameraGuiTest, ClosedPanelShowsNothing) {
    // Only the panel is closed: the camera's own object stays active, and the popup is a sibling
    // that starts at x 40, so it cannot cover the pixel checked at x 30.
    panelCamera->panel->Object().SetActive(false);
    Render();
    EXPECT_TRUE(IsBlue(Pixel(30, 90)));
}

} // namespace
} // namespace engine
