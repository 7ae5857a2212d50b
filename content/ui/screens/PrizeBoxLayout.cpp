#include "content/ui/screens/PrizeBoxLayout.h"

#include "content/ui/PanelStage.h"
#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenTemplates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/FruttySelectWrapper.h"
#include "game/fx/YoYoButton.h"
#include "game/match/DisableFog.h"
#include "game/ui/UIPrizeBox.h"
#include "game/ui/UIRewardedLoader.h"

namespace content {

namespace {

using engine::Image;
using engine::SceneObject;
using engine::Transform;

// Shared by the gift, the confetti spot and the stage's viewing area, so that the burst and the
// prize stay centred on the box when it is moved.
constexpr glm::vec2 BOX_CENTRE{0, 60};
constexpr glm::vec2 BOX_SIZE{440, 440};
// The stage hangs far below the arena, out of the main camera's reach; one
// world unit per 100 canvas units, like the aim meter's.
constexpr glm::vec3 STAGE_POSITION{0, -800.0f, 0};
// At this scale the frutty's 800 canvas units come to 800 * 0.01 = 8 world units.
constexpr float STAGE_SCALE = 0.01f;
constexpr float FRUTTY_SIZE = 800.0f; // a frutty's world size in canvas units at rest

constexpr glm::vec4 BOX_TOP{0.8f, 0.4f, 1.0f, 1};
constexpr glm::vec4 BOX_BOTTOM{0.48f, 0.16f, 0.82f, 1};
constexpr glm::vec4 RIBBON{1.0f, 0.8f, 0.2f, 1};

// The parts are placed relative to the box, so they follow it when it moves or scales. The body
// covers y -200 to 100 and the lid 55 to 165, so the lid hides the top 45 units of the body and
// sticks out 30 units on each side (420 against 360 wide). The order of the calls is the drawing
// order.
void BuildGift(engine::World& world, Transform& box) {
    // Body, then the lid overhanging it, the ribbons crossing both and the bow on top.
    ImageDef body = GradientLook(BOX_TOP, BOX_BOTTOM, 40);
    body.dropShadow = true;
    AddImage(world, box, "Body", {.position = {0, -50}, .size = {360, 300}}, body);
    ImageDef lid = GradientLook({0.9f, 0.55f, 1.0f, 1}, {0.62f, 0.26f, 0.9f, 1}, 36);
    lid.dropShadow = true;
    AddImage(world, box, "Lid", {.position = {0, 110}, .size = {420, 110}}, lid);
    AddImage(world, box, "RibbonDown", {.position = {0, -50}, .size = {76, 300}}, {.color = RIBBON});
    AddImage(world, box, "RibbonLid", {.position = {0, 110}, .size = {84, 110}},
             {.color = {1.0f, 0.88f, 0.35f, 1}});
    // The sign mirrors the loops: -1 puts one at x -62 turned by +24 degrees, +1 the other at x 62
    // turned by -24. Their inner ends meet near the middle, where the knot, added afterwards,
    // covers the join.
    for (float side : {-1.0f, 1.0f}) {
        Image& loop = AddImage(world, box, "Bow", {.position = {side * 62, 196}, .size = {130, 90}},
                               {.color = RIBBON, .shape = Image::Shape::CIRCLE, .dropShadow = true});
        loop.Object().GetTransform().SetLocalEulerAngles({0, 0, side * -24.0f});
    }
    AddImage(world, box, "Knot", {.position = {0, 186}, .size = {70, 70}},
             {.color = {1.0f, 0.7f, 0.12f, 1}, .shape = Image::Shape::CIRCLE});
    // A shine in the corner of the body.
    AddImage(world, box, "Shine", {.position = {-110, 20}, .size = {50, 120}},
             {.color = {1, 1, 1, 0.3f}, .shape = Image::Shape::ROUNDED_RECT, .cornerRadius = 25});
}

// A spinner: three quarters of a ring.
Image& BuildSpinner(engine::World& world, Transform& parent) {
    Image& ring = AddImage(world, parent, "Loader", {.size = {110, 110}},
                           {.color = {1, 1, 1, 1},
                            .shape = Image::Shape::CIRCLE,
                            .fillAmount = 0.75f,
                            .fillMethod = engine::FillMethod::RADIAL_360,
                            .fillOrigin = engine::FillOrigin::TOP});
    // The hole is a disc painted over the ring, which leaves a band (110 - 70) / 2 = 20 units
    // wide. It has the lower colour of the green button, so the spinner looks hollow on that
    // button's face but would show a green disc on another background.
    AddImage(world, ring.Object().GetTransform(), "Hole", {.size = {70, 70}},
             {.color = GREEN_BUTTON.bottom, .shape = Image::Shape::CIRCLE});
    return ring;
}

} // namespace

game::UIPrizeBox& BuildPrizeBox(engine::World& world, Transform& canvas) {
    SceneObject& root = AddRect(world, canvas, "UIPrizeBox", FULL_RECT);
    auto& prize = root.Add<game::UIPrizeBox>();
    Transform& r = root.GetTransform();
    prize.background = &AddDimmer(world, r, 0.8f);
    engine::Ref<game::UIPrizeBox> target = &prize;
    auto call = [target](void (game::UIPrizeBox::*action)()) {
        return [target, action] {
            if (game::UIPrizeBox* p = target.Get()) {
                (p->*action)();
            }
        };
    };

    // Titles: one before, one after the opening, in the same place.
    engine::Text& before = AddTitle(world, r, "WinText", {.position = {0, 620}, .size = {1000, 300}},
                                    "BOSS DEFEATED!\nA PRIZE FOR YOU!", 88.0f);
    prize.winText = before.Object().Get<engine::RectTransform>();
    engine::Text& after = AddTitle(world, r, "WinOpenedText", {.position = {0, 620}, .size = {1000, 300}},
                                   "NEW FRUTTY!", 140.0f, {0.78f, 0.14f, 0.42f, 1});
    prize.winOpenedText = after.Object().Get<engine::RectTransform>();

    // The box, and the spot where the confetti bursts from it.
    SceneObject& box = AddRect(world, r, "PrizeBox", {.position = BOX_CENTRE, .size = BOX_SIZE});
    BuildGift(world, box.GetTransform());
    prize.prizeBox = box.Get<engine::RectTransform>();
    SceneObject& burst = AddRect(world, r, "ConfettiPosition", {.position = BOX_CENTRE, .size = {0, 0}});
    prize.confettiPosition = burst.Get<engine::RectTransform>();

    // The won frutty on its own 3D stage, seen through the box's area.
    SceneObject& panel = AddRect(world, r, "FruttyPanel", {.position = BOX_CENTRE, .size = {760, 760}});
    SceneObject& stage = AddPanelStage(world, r, panel,
                                       {.stageName = "PrizeStage",
                                        .cameraName = "PrizeCamera",
                                        .position = STAGE_POSITION,
                                        .scale = STAGE_SCALE,
                                        .layer = game::UIPrizeBox::PRIZE_LAYER});
    SceneObject& holder = world.Create("FruttySelectWrapper", &stage.GetTransform());
    SceneObject& inner = world.Create("FruttyWrapperInner", &holder.GetTransform());
    inner.GetTransform().SetLocalScale(glm::vec3(FRUTTY_SIZE));
    inner.GetTransform().SetLocalEulerAngles({-12, 180, 0}); // the face towards the camera
    // Over the dimmer; nothing draws above this screen but the fade.
    for (SceneObject* object : {&holder, &inner}) {
        object->SetLayer(game::UIPrizeBox::PRIZE_LAYER);
    }
    prize.fruttyWrapperInner = &inner;
    prize.fruttySelectWrapper = &holder.Add<game::FruttySelectWrapper>();

    // Open: the watch-advert button, with a spinner until an advert is ready.
    SceneObject& open =
        AddRect(world, r, "OpenBoxButtonWrapper", {.position = {0, -500}, .size = {620, 190}});
    engine::Button& openButton =
        AddPanelButton(world, open.GetTransform(), "OpenButton", {.size = {600, 180}}, "", GREEN_BUTTON,
                       call(&game::UIPrizeBox::OnOpenClicked));
    openButton.Object().Add<game::YoYoButton>();
    Transform& face = openButton.Object().GetTransform();
    SceneObject& content = AddRect(world, face, "WatchAd", FULL_RECT);
    AddImage(world, content.GetTransform(), "Play", {.position = {-170, 7}, .size = {90, 90}},
             {.sprite = PlayMarkSprite(), .preserveAspect = true})
        .Object()
        .GetTransform()
        .SetLocalEulerAngles({0, 0, -90});
    AddText(world, content.GetTransform(), "Label", {.position = {50, 7}, .size = {380, 160}},
            {.text = "OPEN",
             .fontSize = 96,
             .color = {1, 1, 1, 1},
             .outlineWidth = 6,
             .outlineColor = GREEN_BUTTON.outline});
    Image& spinner = BuildSpinner(world, face);
    spinner.Object().Get<engine::RectTransform>()->anchoredPosition = {0, 7};
    spinner.Object().Add<game::UIRewardedLoader>().watchAdWrapper = &content;
    prize.openBoxButtonWrapper = open.Get<engine::RectTransform>();

    // Claim, after the opening.
    SceneObject& claim =
        AddRect(world, r, "ClaimFruttyButtonWrapper", {.position = {0, -500}, .size = {620, 190}});
    AddPanelButton(world, claim.GetTransform(), "ClaimButton", {.size = {600, 180}}, "CLAIM", GREEN_BUTTON,
                   call(&game::UIPrizeBox::OnClaimClicked), 96.0f)
        .Object()
        .Add<game::YoYoButton>();
    prize.claimFruttyButtonWrapper = claim.Get<engine::RectTransform>();

    // No thanks: a quiet text button under the others.
    Image& decline = AddImage(world, r, "NoThanksButton", {.position = {0, -720}, .size = {460, 110}},
                              {.color = {1, 1, 1, 0}, .raycastTarget = true});
    AddText(
        world, decline.Object().GetTransform(), "Label", FULL_RECT,
        {.text = "No, thanks", .fontSize = 60, .color = {1, 1, 1, 0.85f}, .shadowColor = {0, 0, 0, 0.4f}});
    decline.Object().Add<engine::Button>().onClick.Add(call(&game::UIPrizeBox::OnLoseClicked));
    prize.noThanksButton = &decline.Object().Add<engine::CanvasGroup>();

    prize.confettiExplosion = PopupConfettiTemplate();
    AddKeyboardNavigation(root, &openButton);
    root.SetActive(false);
    return prize;
}

} // namespace content
