#include "content/scenes/LoadingScene.h"

#include "content/ui/LogoArt.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteGenerator.h"
#include "game/match/LoadingController.h"

namespace content {

namespace {

constexpr glm::vec4 SKY_TOP{1.00f, 0.78f, 0.36f, 1};
constexpr glm::vec4 SKY_BOTTOM{0.98f, 0.45f, 0.42f, 1};
constexpr glm::vec4 TITLE_OUTLINE{0.45f, 0.12f, 0.20f, 1};

} // namespace

void BuildLoadingScene(engine::World& world) {
    // Camera: only clears; everything here is interface.
    auto& camera = world.Create("Main Camera").Add<engine::Camera>();
    camera.backgroundColor = SKY_BOTTOM;

    engine::SceneObject& canvasObject = world.Create("Canvas");
    canvasObject.Add<engine::Canvas>().expand = true;
    engine::Transform& canvas = canvasObject.GetTransform();

    // Background: a warm gradient over the whole screen.
    AddImage(world, canvas, "Background", FULL_RECT,
             {.sprite = engine::SpriteGenerator::RoundedGradient(16, 256, 0.0f, SKY_TOP, SKY_BOTTOM)});

    // Title.
    const TextDef title{.fontSize = 190,
                        .color = {1, 1, 1, 1},
                        .outlineWidth = 14,
                        .outlineColor = TITLE_OUTLINE,
                        .shadowColor = {0.3f, 0.05f, 0.1f, 0.5f},
                        .shadowOffset = {0, -14}};
    TextDef frutty = title;
    frutty.text = "FRUTTY";
    AddText(world, canvas, "TitleTop", {.position = {0, 640}, .size = {1000, 230}}, frutty);
    TextDef duel = title;
    duel.text = "DUEL";
    duel.color = {1.0f, 0.93f, 0.45f, 1};
    AddText(world, canvas, "TitleBottom", {.position = {0, 450}, .size = {1000, 230}}, duel);

    // Logo: a dim copy underneath, and the coloured one filling up from the bottom.
    auto logo = MakeLogoSprite(512);
    const RectDef logoRect{.position = {0, -60}, .size = {640, 640}};
    AddImage(world, canvas, "LowerGameLogo", logoRect,
             {.color = {0.35f, 0.2f, 0.25f, 0.35f}, .sprite = logo, .preserveAspect = true});
    engine::Image& upper = AddImage(world, canvas, "UpperGameLogo", logoRect,
                                    {.sprite = logo,
                                     .fillAmount = 0.0f,
                                     .fillMethod = engine::FillMethod::VERTICAL,
                                     .fillOrigin = engine::FillOrigin::BOTTOM,
                                     .preserveAspect = true});

    AddText(world, canvas, "Loading", {.position = {0, -520}, .size = {900, 120}},
            {.text = "LOADING...",
             .fontSize = 72,
             .color = {1, 1, 1, 0.95f},
             .outlineWidth = 6,
             .outlineColor = TITLE_OUTLINE});

    auto& controller = world.Create("LoadingController").Add<game::LoadingController>();
    controller.upperGameLogo = &upper;
}

} // namespace content
