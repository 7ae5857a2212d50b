// The skin shop, opened from the main menu of the real main scene.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMover.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/shop/SkinPurchaseButton.h"
#include "game/shop/UISkinMenuCell.h"
#include "tests/game/shop/ShopFixture.h"

namespace game::testing {
namespace {

using S = Skin::Type;

// Each test starts with Boot, whose number is the coin balance to begin with, then opens the shop
// from the menu. Cells are addressed by page and by place on that page, both from zero.
class UISkinsTest : public ShopFixture {
protected:
    UISkins& Shop() const { return Skins(); }
    // The hats the fighter has on.
    std::vector<std::string> Worn() const {
        std::vector<std::string> worn;
        const PlayerController& body = *MainController::instance->player->playerController;
        // Hats that are not worn can stay as inactive children, so only active ones count. The
        // names come in child order, and a second active hat would show up in the list.
        for (const engine::Transform* hat : body.wearables->GetTransform().Children()) {
            if (hat->Object().ActiveSelf()) {
                worn.push_back(hat->Object().Name());
            }
        }
        return worn;
    }
    bool HasPicture(const UIScrollMenuCell& cell) const {
        // The child count is tested first, so cellImage is read only for a cell that has content.
        return cell.GetTransform().ChildCount() > 0 && cell.cellImage.Get() != nullptr;
    }
};

TEST_F(UISkinsTest, FreshGameBuysTheFirstHatAndWearsItAtOnce) {
    Boot(300);
    Open(Shop());
    EXPECT_EQ(MainController::instance->gameState.Get(), GameState::SKINS_MENU);
    EXPECT_FALSE(MainController::instance->readyToStart);
    EXPECT_EQ(CameraMover::instance->cameraState, CameraState::LOOK_AT_PLAYERS_HEAD);
    EXPECT_EQ(Shop().purchaseButton->price->text, "100") << "the classic page";
    EXPECT_TRUE(HasPicture(Cell(Shop(), 0, 0))) << "an owned skin shows its picture";
    // The classic page offers its skins at 100, so the arrow has to be clicked and the page turn
    // settled before the 300 price and the hats can be checked.
    game->Click(*Pager(Shop()).rightArrow->Get<engine::Button>());
    Settle();
    EXPECT_EQ(Shop().purchaseButton->price->text, "300") << "a hat costs 300";

    PressBuy(Shop());
    // 300 coins less the price of 300 leaves exactly nothing.
    EXPECT_EQ(Var::GetPlayerCoins(), 0);
    EXPECT_TRUE(Catalogue().skinMap.ContainsKey(S::HAT1));
    EXPECT_EQ(Var::GetSelectedSkin(), S::HAT1);
    EXPECT_EQ(Worn(), std::vector<std::string>{"HAT1"});
    EXPECT_TRUE(HasPicture(Cell(Shop(), 1, 0))) << "the picture is placed at once";
    EXPECT_TRUE(Cell(Shop(), 1, 0).selected);
    game->RunFor(0.3);
    EXPECT_TRUE(Shop().purchaseButtonWrapper->ActiveSelf()) << "five hats still locked";
    // With no coins left the next hat is out of reach, so the button stays on screen but is
    // dimmed. The 0.3 s run before this gives it time to get there.
    EXPECT_FLOAT_EQ(Shop().purchaseButtonWrapper->Get<engine::CanvasGroup>()->alpha,
                    ShopScreen::DIMMED_ALPHA);
    const auto purchases = game->TraceEvents("purchase");
    // A fatal check, because the lines below index the first event.
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["shop"], "skin");
    EXPECT_EQ(purchases[0]["type"], 6);
    EXPECT_EQ(purchases[0]["price"], 300);
}

TEST_F(UISkinsTest, LockedCellsIgnoreTapsAndTheSelectedOneReappliesAndCloses) {
    Boot(50);
    Open(Shop());
    // The third classic cell has not been bought, so the tap must neither select it nor close the
    // shop.
    Press(Cell(Shop(), 0, 2));
    EXPECT_TRUE(Shop().ActiveAndEnabled());
    EXPECT_EQ(Var::GetSelectedSkin(), S::CLASSIC1);
    PressBuy(Shop());
    EXPECT_EQ(Var::GetPlayerCoins(), 50) << "short of the price: nothing bought";

    Press(Cell(Shop(), 0, 0));
    EXPECT_TRUE(Worn().empty()) << "CLASSIC1 wears no hat";
    // The shop closes some time after the tap, so the test polls for up to a second instead of
    // expecting it in the same frame.
    ASSERT_TRUE(game->RunUntil([&] { return !Shop().ActiveAndEnabled(); }, 1.0));
    EXPECT_TRUE(Menu().ActiveAndEnabled());
    EXPECT_EQ(MainController::instance->gameState.Get(), GameState::MAIN_MENU);
    EXPECT_EQ(CameraMover::instance->cameraState, CameraState::DEFAULT);
}

} // namespace
} // namespace game::testing
