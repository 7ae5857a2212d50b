#include "engine/ui/PanelCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelAnchor.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// A 1080x1920 screen (canvas scale 1) with a panel along the bottom, and a
// panel camera that sits outside the panel's hierarchy.
class PanelCameraTest : public ::testing::Test {
protected:
    PanelCameraTest() {
        Log::SetQuiet(true);
        SceneObject& canvasObject = eng.world.Create("Canvas");
        canvasObject.Add<Canvas>();
        panelObject = &eng.world.Create("Panel", &canvasObject.GetTransform());
        panel = &panelObject->Add<RectTransform>();
        panel->anchorMin = {0.5f, 0.0f};
        panel->anchorMax = {0.5f, 0.0f};
        panel->pivot = {0.5f, 0.0f};
        panel->anchoredPosition = {0.0f, 96.0f};
        panel->sizeDelta = {810.0f, 480.0f};

        SceneObject& cameraObject = eng.world.Create("Panel Camera");
        camera = &cameraObject.Add<Camera>();
        camera->orthographic = true;
        panelCamera = &cameraObject.Add<PanelCamera>();
        panelCamera->panel = panel;
        panelCamera->worldUnitsPerCanvasUnit = 0.01f;
    }
    ~PanelCameraTest() override { Log::SetQuiet(false); }

    void Step() { eng.Frame(1.0f / 60.0f); }
    bool Drawing() const {
        const auto& enabled = Camera::Enabled();
        return std::find(enabled.begin(), enabled.end(), camera) != enabled.end();
    }
    static void ExpectViewport(const Camera& camera, glm::vec4 expected) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(camera.viewport[i], expected[i], 1e-5f) << "component " << i;
        }
    }

    Engine eng{{.dataDirectory = "", .seed = 1}};
    SceneObject* panelObject = nullptr;
    RectTransform* panel = nullptr;
    Camera* camera = nullptr;
    PanelCamera* panelCamera = nullptr;
};

TEST_F(PanelCameraTest, FitsTheCameraToThePanelAndDrawsOnlyTheInterfaceLayerOverTheScene) {
    Step();
    EXPECT_TRUE(Drawing());
    // 810x480 centred, 96 above the bottom of 1080x1920; fractions from the top left.
    ExpectViewport(*camera, {135.0f / 1080, (1920.0f - 96 - 480) / 1920, 810.0f / 1080, 480.0f / 1920});
    EXPECT_EQ(camera->cullingMask, 1u << 5);
    EXPECT_EQ(camera->clearMode, Camera::ClearMode::DEPTH_ONLY);
    EXPECT_GT(camera->depth, 0.0f);
    EXPECT_FALSE(camera->drawOverUi);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.4f); // 240 canvas units at 0.01

    // The layout follows the panel and the window.
    panel->anchoredPosition = {0.0f, 0.0f};
    eng.SetScreenSize(540, 960); // same aspect: the same fractions, half the pixels
    Step();
    ExpectViewport(*camera, {135.0f / 1080, (1920.0f - 480) / 1920, 810.0f / 1080, 480.0f / 1920});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.4f);
}

TEST_F(PanelCameraTest, CameraDrawsOnlyWhileThePanelShows) {
    Step();
    ASSERT_TRUE(Drawing());
    panelObject->SetActive(false);
    Step();
    EXPECT_FALSE(Drawing());
    panelObject->SetActive(true);
    Step();
    EXPECT_TRUE(Drawing());

    panelCamera->panel = nullptr;
    Step();
    EXPECT_FALSE(Drawing());
}

TEST_F(PanelCameraTest, CameraInsideThePanelIsFittedAsSoonAsThePanelOpens) {
    // The usual layout: the camera hangs under the panel and opens with it.
    camera->viewport = {0, 0, 1, 1};
    panelObject->SetActive(false);
    camera->Object().GetTransform().SetParent(&panelObject->GetTransform());
    panelObject->SetActive(true);
    EXPECT_TRUE(Drawing());
    ExpectViewport(*camera, {135.0f / 1080, (1920.0f - 96 - 480) / 1920, 810.0f / 1080, 480.0f / 1920});
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A widget inside the panel, scrolled and scaled, holding a 3D object.
TEST_F(PanelCameraTest, AnchoredObjectsSitWhereTheirWidgetShowsAndFollowIt) {
    camera->GetTransform().SetPosition({0, -500, 0});
    SceneObject& listObject = eng.world.Create("List", &panelObject->GetTransform());
    auto& list = listObject.Add<RectTransform>();
    list.sizeDelta = {200, 200};
    SceneObject& holder = eng.world.Create("Holder", &listObject.GetTransform());
    holder.Add<RectTransform>().sizeDelta = {0, 0};
    auto& anchor = holder.Add<PanelAnchor>();
    anchor.view = panelCamera;
    anchor.depth = 4.0f;
    SceneObject& model = eng.world.Create("Model", &holder.GetTransform());
    Step();

    // The panel's centre is the camera's view centre.
    const glm::vec3 ahead = camera->GetTransform().GetPosition() + camera->GetTransform().Forward() * 4.0f;
    EXPECT_NEAR(glm::distance(model.GetTransform().GetPosition(), ahead), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(panelCamera->ViewHalfWidth(), 810.0f * 0.5f * 0.01f);

    // Scrolled 150 units to the right and grown twice: 1.5 world units along the camera's right.
    list.anchoredPosition.x = 150;
    listObject.GetTransform().SetLocalScale({2, 2, 1});
    Step();
    const glm::vec3 moved = model.GetTransform().GetPosition() - ahead;
    EXPECT_NEAR(glm::dot(moved, camera->GetTransform().Right()), 1.5f, 1e-4f);
    EXPECT_NEAR(glm::dot(moved, camera->GetTransform().Up()), 0.0f, 1e-4f);
    EXPECT_NEAR(model.GetTransform().GetLossyScale().x, 2.0f, 1e-5f) << "the widget's scale carries over";

    // Popping in from scale 0 there is no place to compute; nothing breaks.
    listObject.GetTransform().SetLocalScale(glm::vec3(0.0f));
    Step();
}

} // namespace
} // namespace engine
