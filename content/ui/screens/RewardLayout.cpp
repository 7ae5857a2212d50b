#include "content/ui/screens/RewardLayout.h"

#include "content/ui/screens/PanelKit.h"
#include "content/ui/screens/ScreenTemplates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/YoYoButton.h"
#include "game/ui/UIReward.h"

namespace content {

namespace {

constexpr glm::vec4 GOLD_OUTLINE{0.62f, 0.32f, 0.02f, 1};
constexpr glm::vec4 PINK_OUTLINE{0.78f, 0.14f, 0.42f, 1};

} // namespace

game::UIReward& BuildRewardPopup(engine::World& world, engine::Transform& canvas) {
    engine::SceneObject& root = AddRect(world, canvas, "UIReward", FULL_RECT);
    root.Add<engine::CanvasGroup>(); // fades the whole pop-up out
    auto& reward = root.Add<game::UIReward>();
    engine::Transform& r = root.GetTransform();
    reward.background = &AddDimmer(world, r);

    engine::Image& card =
        AddCard(world, r, "Popup", {.position = {0, 40}, .size = {920, 1260}}, "REWARD", ORANGE_BUTTON);
    engine::Transform& c = card.Object().GetTransform();
    reward.popup = card.Object().Get<engine::RectTransform>();

    // Praise line.
    reward.praiseText = &AddTitle(world, c, "Praise", {.position = {0, 400}, .size = {840, 220}}, "AWESOME!",
                                  92.0f, PINK_OUTLINE);

    // Win ratio on a soft panel.
    engine::Image& ratio = AddImage(
        world, c, "RatioWrapper", {.position = {0, 140}, .size = {700, 250}},
        {.color = {1.0f, 0.84f, 0.62f, 1}, .shape = engine::Image::Shape::ROUNDED_RECT, .cornerRadius = 48});
    engine::Transform& rw = ratio.Object().GetTransform();
    AddText(world, rw, "Label", {.position = {0, 72}, .size = {640, 80}},
            {.text = "WIN RATIO", .fontSize = 52, .color = INK});
    reward.ratioWrapper = &ratio.Object();
    reward.ratioText =
        &AddTitle(world, rw, "Ratio", {.position = {0, -30}, .size = {600, 150}}, "0%", 130.0f, GOLD_OUTLINE);

    // The coins on offer.
    // A clear gap between the coin and the amount, whose outline reaches out past its glyphs.
    engine::Image& coin = AddImage(world, c, "Coin", {.position = {-140, -120}, .size = {150, 150}},
                                   {.sprite = CoinSprite(), .preserveAspect = true});
    reward.coinImage = coin.Object().Get<engine::RectTransform>();
    reward.rewardAmountText = &AddTitle(world, c, "Amount", {.position = {140, -120}, .size = {320, 160}},
                                        "+0", 120.0f, GOLD_OUTLINE);
    reward.rewardAmountText->alignment = engine::TextAnchor::MIDDLE_LEFT;

    // Claim.
    engine::SceneObject& wrapper =
        AddRect(world, c, "ButtonWrapper", {.position = {0, -410}, .size = {600, 190}});
    engine::Ref<game::UIReward> target = &reward;
    engine::Button& claim = AddPanelButton(
        world, wrapper.GetTransform(), "ClaimButton", {.size = {580, 180}}, "CLAIM", GREEN_BUTTON,
        [target] {
            if (target) {
                target->OnClaimClicked();
            }
        },
        96.0f);
    claim.Object().Add<game::YoYoButton>();
    reward.buttonWrapper = &wrapper;
    reward.claimButton = &claim;
    AddKeyboardNavigation(root, &claim);

    reward.confettiExplosion = PopupConfettiTemplate();
    root.SetActive(false);
    return reward;
}

} // namespace content
