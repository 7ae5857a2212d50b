// Both shops drawn for real in the main scene, every page, with owned,
// locked and selected cells, the cell models inside the scroll view and the
// pedestal preview in the arena. With FRUTTY_SCREENSHOT_DIR set, each
// picture is also written there as a PNG to look at.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/camera/CameraMover.h"
#include "game/shop/FruttySelectCylinder.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/game/ui/CanvasPixels.h"
#include "tests/support/OffscreenGl.h"

#include <epoxy/gl.h>

namespace game::testing {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

using testing_support::Rgb;

// TOMATO, APRICOT and GRAPE owned, APRICOT chosen; CLASSIC1, CLASSIC3 and HAT2 owned, HAT2 worn.
const std::vector<std::pair<std::string, std::string>> COLLECTION = {
    {"throwable_data", R"({"m_keys":[0,3,13],"m_values":[{"type":0,"category":0,"locked":false},)"
                       R"({"type":3,"category":0,"locked":false},{"type":13,"category":2,"locked":false}]})"},
    {"selected_throwable", "3"},
    {"skin_data", R"({"m_keys":[0,2,7],"m_values":[{"type":0,"category":0,"locked":false},)"
                  R"({"type":2,"category":0,"locked":false},{"type":7,"category":1,"locked":false}]})"},
    {"selected_skin", "7"},
};

class ShopGuiTest : public ShopFixture {
protected:
    static void SetUpTestSuite() {
        gl = std::make_unique<testing_support::OffscreenGl>(WIDTH, HEIGHT, "shops", true);
    }
    static void TearDownTestSuite() { gl.reset(); }

    void SetUp() override {
        ASSERT_TRUE(gl->Ready());
        Boot(2000, COLLECTION);
        game->Engine().SetScreenSize(WIDTH, HEIGHT);
        renderer = std::make_unique<engine::Renderer>();
        interface = std::make_unique<engine::UiRenderer>();
        renderer->SetLayeredOverlay([this](int w, int h, int64_t after, int64_t upTo) {
            interface->Render(game->Engine().world, w, h, after, upTo);
        });
        game->RunFor(0.2);
    }
    void TearDown() override {
        interface.reset();
        renderer.reset();
        game.reset();
    }

    void Draw(const std::string& name) {
        gl->Bind();
        renderer->Render(game->Engine().world, game->Engine().renderSettings, WIDTH, HEIGHT);
        gl->ReadPixels(pixels);
        gl->SaveScreenshot(name, pixels);
    }
    Rgb At(glm::vec2 canvasPoint) const { return CanvasPixel(pixels, WIDTH, HEIGHT, canvasPoint); }
    // A pixel of the screen (origin top left), as the game addresses it.
    Rgb AtScreen(glm::vec2 p) const { return At({p.x * 1080.0f / WIDTH, (HEIGHT - p.y) * 1920.0f / HEIGHT}); }
    static glm::vec2 CentreOf(const UIScrollMenuCell& cell) {
        return cell.Get<engine::RectTransform>()->GetCanvasRect().Center();
    }
    static bool Reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 40; }
    static bool Orange(Rgb c) { return c.r > c.b + 60 && c.r > c.g + 25; }
    // The share of red pixels in the left part of a cell, where its model
    // (turning) shows and the quit dialog's buttons do not.
    float RedInLeftBand(const UIScrollMenuCell& cell) const {
        const engine::UiRect r = cell.Get<engine::RectTransform>()->GetCanvasRect();
        int red = 0, all = 0;
        for (float fx = 0.05f; fx <= 0.3f; fx += 0.025f) {
            for (float fy = 0.3f; fy <= 0.7f; fy += 0.05f, ++all) {
                red += Reddish(At({r.x + r.width * fx, r.y + r.height * fy}));
            }
        }
        return static_cast<float>(red) / static_cast<float>(all);
    }

    static inline std::unique_ptr<testing_support::OffscreenGl> gl;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::UiRenderer> interface;
    std::vector<uint8_t> pixels;
};

TEST_F(ShopGuiTest, FruttyShopPagesShowTheirModelsInTheirCellsUnderThePopUps) {
    Open(Frutties());
    game->RunFor(0.6);
    Draw("frutty_shop_page0");
    // The owned TOMATO turns in its (unselected) cell, drawn over the tile.
    EXPECT_TRUE(Reddish(At(CentreOf(Cell(Frutties(), 0, 0)))));
    EXPECT_GT(RedInLeftBand(Cell(Frutties(), 0, 0)), 0.1f);
    // The pedestal preview in the arena above the panel: the chosen APRICOT.
    const engine::SceneObject* preview = Frutties().fruttySelectCylinder->currentFrutty.Get();
    ASSERT_NE(preview, nullptr);
    const engine::Camera& eye = *CameraMover::instance->Get<engine::Camera>();
    const glm::vec3 onScreen = eye.WorldToScreenPoint(preview->GetTransform().GetPosition(), WIDTH, HEIGHT);
    EXPECT_LT(onScreen.y, HEIGHT * 0.44f) << "above the panel";
    EXPECT_TRUE(Orange(AtScreen(glm::vec2(onScreen)))) << "the apricot floats on its pedestal";

    // The quit dialog covers the cell models as it covers the panel.
    game->PressKey(engine::Key::ESCAPE);
    game->RunFor(0.6);
    Draw("frutty_shop_behind_quit");
    EXPECT_EQ(RedInLeftBand(Cell(Frutties(), 0, 0)), 0.0f);
    game->PressKey(engine::Key::ESCAPE);
    game->RunFor(0.5);

    for (int page : {1, 2}) {
        game->Click(*Pager(Frutties()).rightArrow->Get<engine::Button>());
        game->RunFor(0.2);
        Draw("frutty_shop_scrolling_to_page" + std::to_string(page));
        Settle();
        Draw("frutty_shop_page" + std::to_string(page));
    }
    // GRAPE, first of SPEEDY: a purple model in a blue (owned) tile.
    const Rgb grape = At(CentreOf(Cell(Frutties(), 2, 0)));
    EXPECT_GT(grape.b, grape.g + 30) << "purple";
    EXPECT_GT(grape.r, grape.g);
}

TEST_F(ShopGuiTest, SkinShopPagesShowEachOwnedSkinsPicture) {
    Open(Skins());
    game->RunFor(0.6);
    EXPECT_EQ(Pager(Skins()).currentPage, 1) << "opened on the worn hat's page";
    Draw("skin_shop_page1");
    game->Click(*Pager(Skins()).leftArrow->Get<engine::Button>());
    Settle();
    Draw("skin_shop_page0");
    // CLASSIC3's bust in its green shirt.
    const Rgb shirt = At(CentreOf(Cell(Skins(), 0, 2)) - glm::vec2(0, 70));
    EXPECT_GT(shirt.g, shirt.r + 40) << "green";
    game->Click(*Pager(Skins()).rightArrow->Get<engine::Button>());
    Settle();
    PressBuy(Skins());
    game->RunFor(0.4);
    Draw("skin_shop_page1_bought");
    EXPECT_EQ(Var::GetSelectedSkin(), Skin::Type::HAT1);
}

} // namespace
} // namespace game::testing
