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
#include "game/shop/SkinPurchaseButton.h"
#include "game/shop/UIScrollMenu.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/shop/UIScrollMenuPage.h"
#include "game/shop/UISkinMenuCell.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

UISkinMenuCell* SkinCell(const engine::Ref<UIScrollMenuCell>& cell) {
    return cell ? cell->Get<UISkinMenuCell>() : nullptr;
}

} // namespace

void UISkins::ShowMenu() {
    OpenPanel(GameState::SKINS_MENU);
    if (UIScrollMenu* menu = scrollMenu.Get()) {
        menu->DestroyCellsAndPages();
        InitScrollMenuParams();
        GeneratePages();
        menu->Initialize();
    }
    FinishOpening(ActionSystem::onSkinPurchaseClick, [this] { HandlePurchaseSkinClicked(); },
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
    const std::vector<SkinsPageParams> table = PageTable();
    for (int page = static_cast<int>(table.size()) - 1; catalogue && page >= 0; --page) {
        const SkinsPageParams& row = table[page];
        if (row.price > 0 && coins >= row.price &&
            FirstNotOwned(catalogue->GetSkinsByCategory(row.category), row, catalogue->skinMap)) {
            return page;
        }
    }
    return -1;
}

void UISkins::GeneratePages() {
    UIScrollMenu* menu = scrollMenu.Get();
    const engine::SceneObject* pageTemplate = scrollPage.Get();
    if (!menu || !pageTemplate || !menu->content) {
        return;
    }
    for (size_t i = 0; i < skinsParamList.size(); ++i) {
        const SkinsPageParams& row = skinsParamList[i];
        engine::SceneObject& copy = GetWorld().Spawn(*pageTemplate, &menu->content->GetTransform());
        UIScrollMenuPage* page = copy.Get<UIScrollMenuPage>();
        if (!page) {
            continue;
        }
        page->pageIndex = static_cast<int>(i);
        page->price = row.price;
        if (engine::Text* badge = page->badgeText.Get()) {
            badge->text = ToString(row.category);
        }
        menu->pageList.emplace_back(page);
        GenerateCells(*page, row);
    }
}

void UISkins::GenerateCells(UIScrollMenuPage& page, const SkinsPageParams& pageParams) {
    UIScrollMenu* menu = scrollMenu.Get();
    const engine::SceneObject* cellTemplate = scrollMenuCell.Get();
    const GameResources* catalogue = GameResources::instance.Get();
    if (!menu || !cellTemplate || !page.content || !catalogue) {
        return;
    }
    const std::vector<Skin> list = catalogue->GetSkinsByCategory(pageParams.category);
    const Skin::Type selected = Var::GetSelectedSkin();
    engine::Ref<UISkins> self = this;
    ActionSystem::onSkinCellClickedEvent.Assign(
        [self](Skin::Type type) {
            if (self) {
                self->HandleSkinCellClicked(type);
            }
        },
        GetLifetime());
    for (int i = 0; i < pageParams.cellCount; ++i) {
        const int index = pageParams.startFrom + i;
        const bool listed = index >= 0 && index < static_cast<int>(list.size());
        engine::SceneObject& copy = GetWorld().Spawn(*cellTemplate, &page.content->GetTransform());
        UIScrollMenuCell* cell = copy.Get<UIScrollMenuCell>();
        if (!cell) {
            continue;
        }
        if (listed && catalogue->skinMap.ContainsKey(list[index].type)) {
            cell->locked = false;
            cell->cellImage = GameResources::GetSkinImageByType(list[index].type);
            cell->selected = list[index].type == selected;
        } else {
            cell->locked = true;
        }
        cell->with3DObject = false;
        if (UISkinMenuCell* skin = copy.Get<UISkinMenuCell>(); skin && listed) {
            skin->type = list[index].type;
        }
        cell->ShowCell(CellDelay(i));
        menu->cellList.emplace_back(cell);
        page.pageCellList.emplace_back(cell);
    }
}

const SkinsPageParams* UISkins::CurrentRow() const {
    const int index = CurrentPageIndex();
    if (index < 0 || index >= static_cast<int>(skinsParamList.size())) {
        return nullptr;
    }
    return &skinsParamList[index];
}

int UISkins::CurrentPrice() const {
    const SkinsPageParams* row = CurrentRow();
    return row ? row->price : 0;
}

engine::Text* UISkins::PriceText() const {
    return purchaseButton ? purchaseButton->price.Get() : nullptr;
}

void UISkins::HandlePurchaseSkinClicked() {
    const SkinsPageParams* row = CurrentRow();
    GameResources* catalogue = GameResources::instance.Get();
    if (!row || !catalogue || Var::GetPlayerCoins() < row->price) {
        return;
    }
    const std::vector<Skin> list = catalogue->GetSkinsByCategory(row->category);
    const Skin* bought = FirstNotOwned(list, *row, catalogue->skinMap);
    if (!bought) {
        return;
    }
    const int price = row->price;
    Var::AddPlayerCoins(-price);
    UIController::WithHub([](UIController& hub) { hub.UpdateCoins(); });
    TracePurchase(static_cast<int>(bought->type), price);

    if (UIScrollMenu* menu = scrollMenu.Get()) {
        for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
            const UISkinMenuCell* skin = SkinCell(cell);
            if (!skin || skin->type != bought->type) {
                continue;
            }
            cell->locked = false;
            cell->cellImage = GameResources::GetSkinImageByType(bought->type);
            cell->AddSprite();
            cell->UpdateSprite();
            Celebrate(*cell);
            break;
        }
    }
    Skin owned = *bought;
    owned.locked = false;
    catalogue->skinMap.Set(owned.type, owned);
    catalogue->Save();
    HandleSkinCellClicked(owned.type);
    UpdatePurchaseButton();
    // Analytics: SendPurchaseEvent("Skin purchased", price) belongs here.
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
    Skin::Type current{};
    if (GetSelectedType(current) && current == type) {
        HideMenu();
        return;
    }
    UnselectCells();
    SelectCellByType(type);
}

bool UISkins::GetSelectedType(Skin::Type& type) const {
    if (const UIScrollMenu* menu = scrollMenu.Get()) {
        for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
            if (const UISkinMenuCell* skin = SkinCell(cell); skin && cell->selected) {
                type = skin->type;
                return true;
            }
        }
    }
    return false;
}

void UISkins::SelectCellByType(Skin::Type type) {
    if (const UIScrollMenu* menu = scrollMenu.Get()) {
        for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
            if (const UISkinMenuCell* skin = SkinCell(cell); skin && skin->type == type) {
                cell->selected = true;
                cell->UpdateSprite();
                return;
            }
        }
    }
}

} // namespace game
