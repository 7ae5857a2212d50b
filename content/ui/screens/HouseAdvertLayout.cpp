#include "content/ui/screens/HouseAdvertLayout.h"

#include "content/characters/Hats.h"
#include "content/ui/PanelStage.h"
#include "content/ui/Widgets.h"
#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Throwable.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/ui/UIHouseAdvert.h"

#include <functional>
#include <string>

namespace content {

namespace {

using engine::Image;
using engine::SceneObject;
using engine::Transform;

// Above every screen of the game; only the scene fade draws over it.
constexpr int ADVERT_SORT_ORDER = 100;

constexpr glm::vec4 SKY_TOP{0.32f, 0.80f, 1.0f, 1};
constexpr glm::vec4 SKY_BOTTOM{1.0f, 0.56f, 0.80f, 1};
constexpr glm::vec4 SHADE{0.10f, 0.05f, 0.22f, 0.45f}; // behind the badge and the close button

constexpr glm::vec2 CARD_CENTRE{0, -20};
constexpr glm::vec2 CARD_SIZE{920, 800};
// Placed at y 20 in the card, the panel spans -300 to 340 of the card's -400 to 400. That leaves
// 60 units above it and 100 below, where the caption goes.
constexpr glm::vec2 PANEL_SIZE{840, 640}; // up under the header band, so the hats have room
// The stage hangs far below anything a scene shows, like the prize box's;
// one world unit per 100 canvas units.
constexpr glm::vec3 STAGE_POSITION{0, -1600.0f, 0};
constexpr float STAGE_SCALE = 0.01f;

// What the card shows, in the panel's canvas units.
struct ModelSpot {
    // Names the holder object and also selects the model: the last part of a throwable's template
    // path, or the hat to look up among the built ones.
    const char* name;
    glm::vec2 position;
    // Large because the stage shrinks it again: 560 times STAGE_SCALE gives 5.6 world units per
    // model unit.
    float scale;
    bool hat;
};
constexpr ModelSpot SPOTS[] = {
    {"BANANA", {-280, -90}, 560, false}, {"MELON", {0, -100}, 400, false}, {"CHERRY", {280, -90}, 600, false},
    {"HAT2", {-190, 100}, 380, true},    {"HAT5", {190, 100}, 420, true},
};

// A few bright dots over the backdrop, like confetti at rest.
struct Dot {
    glm::vec2 position;
    float size;
    glm::vec4 color;
};
constexpr Dot DOTS[] = {
    {{-420, 760}, 60, {1, 0.9f, 0.3f, 0.9f}},  {{380, 620}, 44, {1, 1, 1, 0.7f}},
    {{-360, 420}, 36, {0.55f, 1, 0.5f, 0.9f}}, {{440, 300}, 70, {1, 0.75f, 0.2f, 0.8f}},
    {{-470, -520}, 54, {1, 1, 1, 0.6f}},       {{450, -640}, 40, {1, 0.9f, 0.3f, 0.9f}},
    {{-300, -820}, 64, {0.5f, 0.9f, 1, 0.8f}}, {{260, -860}, 30, {1, 1, 1, 0.8f}},
};

// A button's action on the advert view, safe once the view is gone.
std::function<void()> OnAdvert(game::UIHouseAdvert& advert, void (game::UIHouseAdvert::*action)()) {
    return [target = engine::Ref<game::UIHouseAdvert>(&advert), action] {
        if (game::UIHouseAdvert* view = target.Get()) {
            (view->*action)();
        }
    };
}

void BuildBackdrop(engine::World& world, Transform& screen) {
    ImageDef sky = GradientLook(SKY_TOP, SKY_BOTTOM, 0);
    // Replaces whatever shape the gradient look brings, since rounded corners would leave the
    // screen's corners uncovered.
    sky.shape = Image::Shape::RECT;
    sky.raycastTarget = true; // nothing under the advert takes a tap
    AddImage(world, screen, "Backdrop", FULL_RECT, sky);
    // Two white discs share a centre. Where they overlap, alpha blending leaves 0.84 * 0.86 = 0.72
    // of the sky, so the core is about 28% white and the outer ring 16%.
    AddImage(world, screen, "Glow", {.position = {0, 520}, .size = {1400, 1400}},
             {.color = {1, 1, 1, 0.16f}, .shape = Image::Shape::CIRCLE});
    AddImage(world, screen, "Glow", {.position = {0, 520}, .size = {900, 900}},
             {.color = {1, 1, 1, 0.14f}, .shape = Image::Shape::CIRCLE});
    for (const Dot& dot : DOTS) {
        AddImage(world, screen, "Dot", {.position = dot.position, .size = {dot.size, dot.size}},
                 {.color = dot.color, .shape = Image::Shape::CIRCLE});
    }
}

void BuildCorner(engine::World& world, Transform& screen, game::UIHouseAdvert& advert) {
    Image& badge =
        AddImage(world, screen, "Badge",
                 {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .position = {130, -90}, .size = {190, 84}},
                 {.color = SHADE, .shape = Image::Shape::ROUNDED_RECT, .cornerRadius = 42});
    advert.badgeText =
        &AddText(world, badge.Object().GetTransform(), "Label", FULL_RECT, Lettering("AD", 46));

    Image& close =
        AddImage(world, screen, "CloseButton",
                 {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-100, -100}, .size = {130, 130}},
                 {.color = SHADE, .shape = Image::Shape::CIRCLE, .raycastTarget = true});
    engine::Button& button = close.Object().Add<engine::Button>();
    button.onClick.Add(OnAdvert(advert, &game::UIHouseAdvert::OnCloseClicked));
    advert.closeButton = &button;
    advert.countdownText =
        &AddText(world, close.Object().GetTransform(), "Countdown", FULL_RECT, Lettering("5", 64));
    SceneObject& cross = AddRect(world, close.Object().GetTransform(), "Cross", FULL_RECT);
    for (float angle : {45.0f, -45.0f}) {
        AddImage(world, cross.GetTransform(), "Bar", {.size = {74, 16}},
                 {.color = {1, 1, 1, 1}, .shape = Image::Shape::ROUNDED_RECT, .cornerRadius = 8})
            .Object()
            .GetTransform()
            .SetLocalEulerAngles({0, 0, angle});
    }
    advert.closeMark = &cross;
}

// Makes a holder that carries the spot's position and scale, and hangs the model under it. The
// holder is returned even when the template or the hat is not found, so advert.models keeps one
// entry per spot, in the order of SPOTS.
SceneObject* AddModel(engine::World& world, Transform& parent, const ModelSpot& spot) {
    SceneObject& holder = world.Create(spot.name, &parent);
    holder.GetTransform().SetLocalPosition({spot.position.x, spot.position.y, 0});
    holder.GetTransform().SetLocalScale(glm::vec3(spot.scale));
    if (spot.hat) {
        // The hats are built under this holder, then the one with the spot's name is switched on.
        // The others stay as BuildHats left them.
        BuildHats(world, holder.GetTransform());
        if (Transform* hat = holder.GetTransform().Find(spot.name)) {
            hat->Object().SetActive(true);
        }
    } else if (const SceneObject* model = engine::Engine::Current().resources.LoadTemplate(
                   std::string("Prefabs/Throwables/") + spot.name)) {
        SceneObject& copy = world.Spawn(*model, &holder.GetTransform());
        // The holder already sets the place, so any offset stored in the template would shift the
        // model off its spot.
        copy.GetTransform().SetLocalPosition({0, 0, 0});
        // The copy is for display, so its throwing behaviour is turned off where it has one.
        if (auto* projectile = copy.Get<game::Throwable>()) {
            projectile->SetEnabled(false);
        }
    }
    // Comes after the model is added, since objects created later would not be moved to the layer.
    game::Var::MoveToLayer(holder, ADVERT_LAYER);
    return &holder;
}

// The card's models on their own stage, seen by a camera fitted to `panel`.
void BuildStage(engine::World& world, Transform& screen, SceneObject& panel, game::UIHouseAdvert& advert) {
    // Over the card; nothing but the scene fade draws above an advert.
    SceneObject& stage = AddPanelStage(world, screen, panel,
                                       {.stageName = "AdvertStage",
                                        .cameraName = "AdvertCamera",
                                        .position = STAGE_POSITION,
                                        .scale = STAGE_SCALE,
                                        .layer = ADVERT_LAYER});
    // A slight tilt so the tops of the hats show.
    SceneObject& turn = world.Create("Tilt", &stage.GetTransform());
    // The half turn about y also flips x for everything below: a spot at x -280 ends up at +280
    // along the stage's own axis. Keep this in mind when moving entries in SPOTS.
    turn.GetTransform().SetLocalEulerAngles({-14, 180, 0});
    turn.SetLayer(ADVERT_LAYER);
    for (const ModelSpot& spot : SPOTS) {
        advert.models.emplace_back(AddModel(world, turn.GetTransform(), spot));
    }
}

void BuildCard(engine::World& world, Transform& screen, game::UIHouseAdvert& advert) {
    AddTitle(world, screen, "Title", {.position = {0, 700}, .size = {1060, 200}}, "FRUTTY DUEL", 124.0f);
    AddText(world, screen, "Tagline", {.position = {0, 560}, .size = {1000, 90}},
            Lettering("THROW. DODGE. WIN!", 66, ScreenStyle::GOLD));

    Image& card = AddCard(world, screen, "Card", {.position = CARD_CENTRE, .size = CARD_SIZE}, "IN THE SHOP",
                          ORANGE_BUTTON);
    advert.card = card.Object().Get<engine::RectTransform>();
    Transform& c = card.Object().GetTransform();
    // Has no image of its own; it marks the area the stage's camera is fitted to.
    SceneObject& panel = AddRect(world, c, "ModelPanel", {.position = {0, 20}, .size = PANEL_SIZE});
    // Both numbers in the caption are counted from the game's default tables, so it follows when
    // content is added. With 12 throwables and 6 skins in the HATS category it reads "12 FRUTTIES
    // AND 6 HATS TO COLLECT"; skins of other categories are not counted.
    const int frutties = static_cast<int>(game::GameResources::DefaultThrowables().size());
    int hats = 0;
    for (const game::Skin& skin : game::GameResources::DefaultSkins()) {
        hats += skin.category == game::Skin::Category::HATS ? 1 : 0;
    }
    AddText(world, c, "Caption", {.position = {0, -320}, .size = {860, 90}},
            {.text = std::to_string(frutties) + " FRUTTIES AND " + std::to_string(hats) + " HATS TO COLLECT",
             .fontSize = 50,
             .color = INK});
    // Needs the panel in place, because the stage is laid out from it.
    BuildStage(world, screen, panel, advert);
}

// The fill is 20 units smaller than the track both ways, which leaves an even 10 unit rim, and
// each corner radius is half its height, so the ends are round.
void BuildRewardBar(engine::World& world, Transform& screen, game::UIHouseAdvert& advert) {
    SceneObject& bar = AddRect(world, screen, "RewardBar", {.position = {0, -620}, .size = {800, 200}});
    Transform& b = bar.GetTransform();
    advert.rewardText =
        &AddText(world, b, "Label", {.position = {0, 50}, .size = {800, 90}}, Lettering("", 60));
    AddImage(world, b, "Track", {.position = {0, -40}, .size = {760, 64}},
             {.color = SHADE, .shape = Image::Shape::ROUNDED_RECT, .cornerRadius = 32});
    // Starts empty. Fill method and origin keep the ImageDef defaults, so raising fillAmount from
    // 0 to 1 grows the bar from left to right.
    advert.rewardFill = &AddImage(world, b, "Fill", {.position = {0, -40}, .size = {740, 44}},
                                  {.color = ScreenStyle::GOLD,
                                   .shape = Image::Shape::ROUNDED_RECT,
                                   .cornerRadius = 22,
                                   .fillAmount = 0.0f});
    advert.rewardBar = &bar;
}

// Asked over everything before a rewarded advert is closed early.
void BuildCloseQuestion(engine::World& world, Transform& screen, game::UIHouseAdvert& advert) {
    SceneObject& question = AddRect(world, screen, "CloseQuestion", FULL_RECT);
    Transform& q = question.GetTransform();
    AddDimmer(world, q);
    Image& card = AddCard(world, q, "Popup", {.position = {0, 40}, .size = {900, 640}}, "CLOSE?", RED_BUTTON);
    Transform& c = card.Object().GetTransform();
    AddText(world, c, "Message", {.position = {0, 70}, .size = {780, 220}},
            {.text = "Close the video?\nYou will lose your reward.", .fontSize = 58, .color = INK});
    constexpr glm::vec2 BUTTON{360, 160};
    AddPanelButton(world, c, "ResumeButton", {.position = {-200, -180}, .size = BUTTON}, "RESUME",
                   GREEN_BUTTON, OnAdvert(advert, &game::UIHouseAdvert::OnResumeClicked), 70.0f);
    AddPanelButton(world, c, "CloseButton", {.position = {200, -180}, .size = BUTTON}, "CLOSE", RED_BUTTON,
                   OnAdvert(advert, &game::UIHouseAdvert::OnConfirmCloseClicked), 70.0f);
    question.SetActive(false);
    advert.closeQuestion = &question;
}

} // namespace

void BuildHouseAdvert(engine::World& world) {
    SceneObject& root = world.Create("HouseAdvert");
    auto& canvas = root.Add<engine::Canvas>();
    canvas.sortOrder = ADVERT_SORT_ORDER;
    canvas.expand = true;
    auto& advert = root.Add<game::UIHouseAdvert>();
    SceneObject& screen = AddRect(world, root.GetTransform(), "Screen", FULL_RECT);
    advert.screen = &screen;
    Transform& s = screen.GetTransform();
    BuildBackdrop(world, s);
    BuildCorner(world, s, advert);
    BuildCard(world, s, advert);
    BuildRewardBar(world, s, advert);
    AddKeyboardNavigation(screen, advert.closeButton.Get());
    advert.footerText =
        &AddText(world, s, "Footer", {.position = {0, -620}, .size = {1000, 90}}, Lettering("", 60));
    BuildCloseQuestion(world, s, advert);
}

} // namespace content
