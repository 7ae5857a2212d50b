// The frutty shop, opened from the main menu of the real main scene.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMover.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/data/ActionSystem.h"
#include "game/fx/YoYoButton.h"
#include "game/shop/FruttyPurchaseButton.h"
#include "game/shop/FruttySelectCylinder.h"
#include "game/shop/UIFrutty.h"
#include "game/shop/UIFruttyMenuCell.h"
#include "tests/game/shop/ShopFixture.h"

namespace game::testing {
namespace {

using T = Frutty::Type;

// There is no common SetUp: each test calls Boot itself with the coins and stored texts it needs.
// The helpers look the shop up again on each call, so they follow a game that is booted anew
// within one test, and they must not be used before the first Boot.
class UIFruttiesTest : public ShopFixture {
protected:
    UIFrutties& Shop() const { return Frutties(); }
    T TypeOf(int page, int index) const { return Cell(Shop(), page, index).Get<UIFruttyMenuCell>()->type; }
    // Owning is the presence of the type in the catalogue's map; the entry's own locked flag is
    // not read here.
    bool Owned(T type) const { return Catalogue().throwableMap.ContainsKey(type); }
    std::string Price() const { return Shop().purchaseButton->price->text; }
    float ButtonAlpha() const { return Shop().purchaseButtonWrapper->Get<engine::CanvasGroup>()->alpha; }
    bool ButtonShown() const { return Shop().purchaseButtonWrapper->ActiveSelf(); }
    bool Pulsing() const { return Shop().purchaseButtonWrapper->GetInChildren<YoYoButton>(true)->Enabled(); }
    int ModelsIn(const UIScrollMenuCell& cell) const {
        return static_cast<int>(cell.objectWrapper3DInner->GetAllInChildren<UIFrutty>(true).size());
    }
    // Sends a whole swipe through the input queue, at mid-height of the pager. For the next page
    // the finger goes left, from 80% of the width through 50% to 20%; for the previous page the
    // same way mirrored. The frames stepped between the events keep down, move and up from being
    // handled in one frame, where the gesture would have no duration.
    void Flick(bool toNext) {
        const engine::ScreenRect r = Pager(Shop()).Get<engine::RectTransform>()->GetScreenRect();
        const float y = r.y + r.height * 0.5f, from = r.x + r.width * (toNext ? 0.8f : 0.2f);
        const float to = r.x + r.width * (toNext ? 0.2f : 0.8f);
        engine::Input& input = game->Engine().input;
        input.PushFinger({engine::FingerEvent::Kind::DOWN, 0, {from, y}});
        game->Step();
        input.PushFinger({engine::FingerEvent::Kind::MOVE, 0, {(from + to) * 0.5f, y}});
        game->Step(3);
        input.PushFinger({engine::FingerEvent::Kind::UP, 0, {to, y}});
        game->Step();
    }
};

// The 100 coins match the first page's price exactly, so one purchase empties the purse. That lets
// a single run check the lit button before it, the new selection after it, and the dimmed button
// on a page that still has locked cells.
TEST_F(UIFruttiesTest, FreshGameBuysTheNextClassicFruttyAndSelectsIt) {
    Boot(100);
    Open(Shop());
    EXPECT_EQ(MainController::instance->gameState.Get(), GameState::CUSTOMIZE_MENU);
    EXPECT_FALSE(MainController::instance->readyToStart) << "no level starts while the shop is open";
    EXPECT_EQ(CameraMover::instance->cameraState, CameraState::LOOK_AT_FRUTTY_SELECT);
    EXPECT_EQ(Price(), "100");
    EXPECT_FLOAT_EQ(ButtonAlpha(), 1.0f);
    EXPECT_TRUE(Cell(Shop(), 0, 0).selected);
    EXPECT_EQ(ModelsIn(Cell(Shop(), 0, 0)), 1) << "an owned frutty turns in its cell";
    EXPECT_EQ(ModelsIn(Cell(Shop(), 0, 1)), 0) << "a locked cell has no model";

    PressBuy(Shop());
    EXPECT_EQ(Var::GetPlayerCoins(), 0);
    EXPECT_TRUE(Owned(T::APRICOT)) << "the second CLASSIC frutty of the catalogue";
    EXPECT_EQ(Var::GetSelectedThrowable(), T::APRICOT);
    // The cell is fetched after the purchase, so the checks below read the state the purchase
    // left, including the flags that were different before it.
    UIScrollMenuCell& bought = Cell(Shop(), 0, 1);
    EXPECT_FALSE(bought.locked);
    EXPECT_TRUE(bought.selected);
    EXPECT_FALSE(Cell(Shop(), 0, 0).selected);
    EXPECT_EQ(ModelsIn(bought), 1);
    EXPECT_NE(bought.Object().GetTransform().Find("PopupConfetti"), nullptr) << "confetti on the purchase";
    // Stored: both maps and the selection, as the next start reads them.
    EXPECT_NE(Var::GetThrowableData().find("3"), std::string::npos);
    EXPECT_FALSE(Var::GetSkinData().empty());
    const auto purchases = game->TraceEvents("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["type"], 3);
    EXPECT_EQ(purchases[0]["price"], 100);
    EXPECT_EQ(purchases[0]["shop"], "frutty");
    game->RunFor(0.3);
    EXPECT_TRUE(ButtonShown()) << "four CLASSIC frutties are still locked";
    EXPECT_FLOAT_EQ(ButtonAlpha(), ShopScreen::DIMMED_ALPHA) << "0 coins left";
    EXPECT_FALSE(Pulsing());
}

// The page has six cells and a fresh game owns one of them, so five purchases at 100 fill it.
// Starting with 1000 leaves 500 coins, which proves that the button goes because nothing is left
// to sell and not because the money ran out.
TEST_F(UIFruttiesTest, ButtonHidesOnlyWhenThePageIsAllOwnedAndAFullPageSellsNothing) {
    Boot(1000);
    Open(Shop());
    for (int bought = 1; bought <= 5; ++bought) {
        // A fatal check, because PressBuy on a hidden button would make the later coin and event
        // counts meaningless.
        ASSERT_TRUE(ButtonShown()) << bought;
        PressBuy(Shop());
    }
    EXPECT_EQ(Var::GetPlayerCoins(), 500);
    game->RunFor(0.3);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(Var::GetSelectedThrowable(), T::CHERRY);
    // The event reaching the shop anyway (a stale tap) buys and charges nothing.
    ActionSystem::onFruttyPurchaseClick();
    EXPECT_EQ(Var::GetPlayerCoins(), 500);
    EXPECT_EQ(game->TraceEvents("purchase").size(), 5u);
}

// Tests both sides of the second page's price of 200: 199 coins are one short and must stay
// untouched, 200 are just enough and must drop to 0. Both amounts cover the first page's 100, so
// the difference can only come from the price of the page turned to.
TEST_F(UIFruttiesTest, ShortOfThePriceTheButtonIsDimmedAndBuysNothing) {
    struct Case {
        int coins;
        float alpha;
        bool buys;
    };
    for (const Case c : {Case{199, ShopScreen::DIMMED_ALPHA, false}, Case{200, 1.0f, true}}) {
        SCOPED_TRACE(c.coins);
        // Boot replaces the game and its data directory, so the second case does not inherit coins
        // or purchases from the first.
        Boot(c.coins);
        Open(Shop());
        ASSERT_EQ(Price(), "100");
        game->Click(*Pager(Shop()).rightArrow->Get<engine::Button>());
        // Read before Settle on purpose: after the scroll has ended, a price that changed too late
        // would look the same.
        EXPECT_EQ(Price(), "200") << "the price follows the page when its scroll starts";
        Settle();
        EXPECT_FLOAT_EQ(ButtonAlpha(), c.alpha);
        EXPECT_EQ(Pulsing(), c.buys);
        PressBuy(Shop());
        EXPECT_EQ(Var::GetPlayerCoins(), c.buys ? 0 : c.coins);
        EXPECT_EQ(Owned(T::COCONUT), c.buys);
    }
}

// The badge texts are compared as one ordered list, so a missing, extra or reordered page fails.
// The last cell of the last page is checked as well, which ties the order within a page to the
// catalogue.
TEST_F(UIFruttiesTest, PagesAreTheThreeShownCategoriesNeverLegendary) {
    Boot(0);
    Open(Shop());
    std::vector<std::string> badges;
    for (const auto& page : Pager(Shop()).pageList) {
        badges.push_back(page->badgeText->text);
        EXPECT_EQ(page->pageCellList.size(), 6u);
    }
    EXPECT_EQ(badges, (std::vector<std::string>{"CLASSIC", "GIANTS", "SPEEDY"}));
    EXPECT_EQ(TypeOf(2, 5), T::KIWI);
}

// Two taps that look alike have opposite results. The locked cell leaves the shop open and traces
// no select event; the cell that is already selected traces one and closes the shop. The locked
// tap comes first, since the second one ends the shop's turn on screen.
TEST_F(UIFruttiesTest, TappingTheSelectedCellClosesTheShopAndTheMenuComesBack) {
    Boot(0);
    Open(Shop());
    Press(Cell(Shop(), 0, 1));
    EXPECT_TRUE(Shop().ActiveAndEnabled()) << "a locked cell ignores the tap";
    EXPECT_TRUE(game->TraceEvents("select").empty());

    Press(Cell(Shop(), 0, 0));
    EXPECT_EQ(game->TraceEvents("select").size(), 1u);
    ASSERT_TRUE(game->RunUntil([&] { return !Shop().ActiveAndEnabled(); }, 1.0));
    EXPECT_TRUE(Menu().ActiveAndEnabled());
    EXPECT_EQ(MainController::instance->gameState.Get(), GameState::MAIN_MENU);
    EXPECT_EQ(CameraMover::instance->cameraState, CameraState::DEFAULT);
    EXPECT_NE(MainController::instance->player->playerController->throwable.Get(), nullptr)
        << "the hand holds the selected frutty again";
    // This wait comes after the shop has gone, because the menu is back before a level may start:
    // readyToStart has up to two more seconds to turn true.
    ASSERT_TRUE(game->RunUntil([] { return MainController::instance->readyToStart; }, 2.0))
        << "the camera back in its menu view lets a level start";
    const auto screens = game->TraceEvents("screen");
    EXPECT_TRUE(std::any_of(screens.begin(), screens.end(),
                            [](const auto& e) { return e["name"] == "UIFrutties" && e["shown"] == false; }));
}

// The stored selection 13 is of category 2, so the shop must open on page 2 and already show that
// page's price, 250. The count of exactly one scroll rules out an opening that passes through
// other pages or scrolls twice.
TEST_F(UIFruttiesTest, ReopeningScrollsToTheSelectedFruttysPageOnce) {
    Boot(0, {{"throwable_data", R"({"m_keys":[0,13],"m_values":[{"type":0,"category":0,"locked":false},)"
                                R"({"type":13,"category":2,"locked":false}]})"},
             {"selected_throwable", "13"}});
    int scrolled = 0;
    // Added before Open, because the scroll being counted happens while the shop opens.
    ActionSystem::onScrollMenuScrolled.Add(this, [&scrolled] { ++scrolled; });
    Open(Shop());
    EXPECT_EQ(Pager(Shop()).currentPage, 2);
    EXPECT_EQ(scrolled, 1);
    EXPECT_EQ(Price(), "250");
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns. The checks in between are EXPECTs, which do not leave the function early when they
    // fail.
    ActionSystem::onScrollMenuScrolled.Remove(this);
}

TEST_F(UIFruttiesTest, StoredListsNamingUnknownItemsFallBackAndNothingIsSelected) {
    // 99 names no frutty: the whole list is unreadable and the fresh-install one is used.
    // The stored selection names GRAPE, a frutty of the catalogue that the player does not own.
    Boot(300, {{"throwable_data", R"({"m_keys":[99],"m_values":[{"type":99,"category":0,"locked":false}]})"},
               {"selected_throwable", "13"}});
    Open(Shop());
    EXPECT_TRUE(Owned(T::TOMATO));
    // Goes over the cells of all pages, not just the visible one, since a selection on a hidden
    // page would change what the tap below means.
    for (const auto& cell : Pager(Shop()).cellList) {
        EXPECT_FALSE(cell->selected);
    }
    // With no cell selected, a tap on an owned one is a change, not a close.
    Press(Cell(Shop(), 0, 0));
    EXPECT_TRUE(Shop().ActiveAndEnabled());
    EXPECT_TRUE(Cell(Shop(), 0, 0).selected);
    EXPECT_EQ(Var::GetSelectedThrowable(), T::TOMATO);
    EXPECT_EQ(Var::GetPlayerCoins(), 300) << "no coins lost";
}

// The preview is identified by its object's name. It is fetched again after the purchase and half
// a second of play, because the swap may replace the object and an earlier pointer would then be
// stale.
TEST_F(UIFruttiesTest, PedestalShowsTheSelectionAndSwapsItOnATap) {
    Boot(100);
    Open(Shop());
    FruttySelectCylinder& pedestal = *Shop().fruttySelectCylinder;
    ASSERT_NE(pedestal.currentFrutty.Get(), nullptr);
    EXPECT_EQ(pedestal.currentFrutty->Name(), "TOMATO");
    PressBuy(Shop());
    game->RunFor(0.5);
    ASSERT_NE(pedestal.currentFrutty.Get(), nullptr);
    EXPECT_EQ(pedestal.currentFrutty->Name(), "APRICOT");
}

// Follows one model from the view's middle page to outside it. The scale is updated by the frame,
// so each change of limit or position is followed by a Step before it is read.
TEST_F(UIFruttiesTest, ModelsBesideTheViewShrinkToNothing) {
    Boot(0);
    Open(Shop());
    UIFrutty& model = *Cell(Shop(), 0, 0).objectWrapper3DInner->GetInChildren<UIFrutty>(true);
    const engine::PanelCamera& view = *Shop().cellView;
    EXPECT_FLOAT_EQ(model.limit, view.ViewHalfWidth());
    EXPECT_LE(std::abs(model.OffsetFromView()), model.limit) << "page 0's first cell is in view";
    game->Step();
    EXPECT_FLOAT_EQ(model.GetTransform().GetLocalScale().x, 1.0f);

    // At exactly the limit it stays; a hair beyond it shrinks.
    for (const auto& [offset, scale] : {std::pair{0.0f, 1.0f}, std::pair{0.01f, UIFrutty::HIDDEN_SCALE}}) {
        // The limit is moved instead of the model. With offset 0 the limit equals the model's
        // distance and the scale stays 1; with 0.01 the model lies 0.01 outside and gets
        // HIDDEN_SCALE.
        model.limit = std::abs(model.OffsetFromView()) - offset;
        game->Step();
        EXPECT_FLOAT_EQ(model.GetTransform().GetLocalScale().x, scale) << offset;
    }
    // The real limit has to be back before the flick, or the last check would compare against the
    // narrowed one and pass without any scrolling.
    model.limit = view.ViewHalfWidth();
    Flick(true);
    Settle();
    ASSERT_EQ(Pager(Shop()).currentPage, 1);
    game->Step();
    EXPECT_GT(std::abs(model.OffsetFromView()), model.limit) << "page 0 scrolled out of the view";
    EXPECT_FLOAT_EQ(model.GetTransform().GetLocalScale().x, UIFrutty::HIDDEN_SCALE);
}

} // namespace
} // namespace game::testing
