/*
 * Runs the skin shop on top of ShopScreen. Each opening rebuilds the pages from the page table and
 * the catalogue, and the row of the current page then sets the price and the list a purchase draws
 * from. Taps and purchases meet in HandleSkinCellClicked, which stores the choice, dresses the
 * fighter and moves the selection. The stored selection in Var and the selected flag on the cells
 * are separate states, and the order in which they change matters.
 */
#include "game/shop/UISkins.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/data/ActionSystem.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/services/AnalyticsController.h"
#include "game/shop/SkinPurchaseButton.h"
#include "game/shop/UIScrollMenu.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/shop/UIScrollMenuPage.h"
#include "game/shop/UISkinMenuCell.h"
#include "game/ui/UIController.h"

namespace game {

namespace {} // namespace

void UISkins::ShowMenu() {
    OpenPanel(GameState::SKINS_MENU);
    if (UIScrollMenu* menu = scrollMenu.Get()) {
        // The old cells go first, then the table is filled, because GeneratePages reads it.
        // Initialize comes last: it sizes the content and finds the selected page from the lists
        // built here.
        menu->DestroyCellsAndPages();
        InitScrollMenuParams();
        GeneratePages();
        menu->Initialize();
    }
    FinishOpening(
        ActionSystem::onSkinPurchaseClick, [this] { HandlePurchaseSkinClicked(); },
        CameraState::LOOK_AT_PLAYERS_HEAD);
}

void UISkins::HideMenu() {
    ClosePanel(nullptr);
}

std::vector<SkinsPageParams> UISkins::PageTable() {
    using C = Skin::Category;
    return {
        {.category = C::CLASSIC, .cellCount = 6, .startFrom = 0, .price = 100},
        {.category = C::HATS, .cellCount = 6, .startFrom = 0, .price = 300},
    };
}

void UISkins::InitScrollMenuParams() {
    skinsParamList = PageTable();
}

int UISkins::AffordablePage(int coins) const {
    const GameResources* catalogue = GameResources::instance.Get();
    if (!catalogue) {
        return -1;
    }
    // Reads a fresh PageTable rather than skinsParamList, which is empty until the first opening,
    // so the answer doesn't depend on the shop having been shown. Without a catalogue the result
    // is -1.
    return LastAffordablePage(
        PageTable(), coins, [catalogue](Skin::Category c) { return catalogue->GetSkinsByCategory(c); },
        catalogue->skinMap);
}

void UISkins::GeneratePages() {
    GeneratePagesOf(
        skinsParamList, [](Skin::Category c) { return ToString(c); },
        [this](UIScrollMenuPage& page, const SkinsPageParams& row) { GenerateCells(page, row); });
}

void UISkins::GenerateCells(UIScrollMenuPage& page, const SkinsPageParams& pageParams) {
    const GameResources* catalogue = GameResources::instance.Get();
    if (!catalogue) {
        return;
    }
    const std::vector<Skin> list = catalogue->GetSkinsByCategory(pageParams.category);
    // The stored selection decides which cell starts out selected.
    const Skin::Type selected = Var::GetSelectedSkin();
    engine::Ref<UISkins> self = this;
    ActionSystem::onSkinCellClickedEvent.Assign(
        [self](Skin::Type type) {
            if (self) {
                self->HandleSkinCellClicked(type);
            }
        },
        GetLifetime());
    // A locked cell keeps the template's picture.
    FillPage<UISkinMenuCell>(page, pageParams, list, catalogue->skinMap, selected, false,
                             [](UIScrollMenuCell& cell, Skin::Type type) {
                                 cell.cellImage = GameResources::GetSkinImageByType(type);
                             });
}

int UISkins::CurrentPrice() const {
    const SkinsPageParams* row = CurrentRowOf(skinsParamList);
    // With no current row the price is 0.
    return row ? row->price : 0;
}

engine::Text* UISkins::PriceText() const {
    return purchaseButton ? purchaseButton->price.Get() : nullptr;
}

void UISkins::HandlePurchaseSkinClicked() {
    GameResources* catalogue = GameResources::instance.Get();
    const SkinsPageParams* row = CurrentRowOf(skinsParamList);
    if (!catalogue || !row) {
        return;
    }
    const std::vector<Skin> list = catalogue->GetSkinsByCategory(row->category);
    // A null result means nothing was bought, so the cells, the selection and the analytics stay
    // as they are.
    const Skin* bought = Pay(row, list, catalogue->skinMap);
    if (!bought) {
        return;
    }
    Unlock<UISkinMenuCell>(*bought, catalogue->skinMap, [](UIScrollMenuCell& cell, Skin::Type type) {
        cell.cellImage = GameResources::GetSkinImageByType(type);
        cell.AddSprite(); // the picture at once
    });
    // Takes the same path as a tap, so the new skin is stored, worn and selected without further
    // input.
    HandleSkinCellClicked(bought->type);
    UpdatePurchaseButton();
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
        analytics->SendPurchaseEvent("Skin purchased", row->price);
    }
}

void UISkins::UpdatePlayerSkin() {
    MainController* match = MainController::instance.Get();
    Player* player = match ? match->player.Get() : nullptr;
    if (PlayerController* body = player ? player->playerController.Get() : nullptr) {
        body->UpdateSkin(Var::GetSelectedSkin());
    }
}

void UISkins::HandleSkinCellClicked(Skin::Type type) {
    Var::SetSelectedSkin(type);
    TraceSelect(static_cast<int>(type));
    UpdatePlayerSkin();
    // Compared with the selected cell and not with Var, which was overwritten above and would
    // match every time. With A selected, a tap on B stores B, finds A on the cells and moves the
    // selection; a second tap on B finds B and closes the shop.
    Skin::Type current{};
    if (GetSelectedType(current) && current == type) {
        HideMenu();
        return;
    }
    SelectCellByType(type);
}

bool UISkins::GetSelectedType(Skin::Type& type) const {
    const UISkinMenuCell* selected = SelectedSide<UISkinMenuCell>();
    if (selected) {
        // Written only when a cell is selected; otherwise the caller's value is left untouched, so
        // check the result first.
        type = selected->type;
    }
    return selected != nullptr;
}

void UISkins::SelectCellByType(Skin::Type type) {
    SelectOnly(CellOf<UISkinMenuCell>(type));
}

} // namespace game
