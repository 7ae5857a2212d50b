#include "game/shop/UIFrutties.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PanelAnchor.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/Text.h"
#include "game/combat/Player.h"
#include "game/combat/Throwable.h"
#include "game/data/ActionSystem.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/shop/FruttyPurchaseButton.h"
#include "game/shop/FruttySelectCylinder.h"
#include "game/shop/UIFrutty.h"
#include "game/shop/UIFruttyMenuCell.h"
#include "game/shop/UIScrollMenu.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/shop/UIScrollMenuPage.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

Player* ThePlayer() {
    MainController* match = MainController::instance.Get();
    return match ? match->player.Get() : nullptr;
}

UIFruttyMenuCell* FruttyCell(const engine::Ref<UIScrollMenuCell>& cell) {
    return cell ? cell->Get<UIFruttyMenuCell>() : nullptr;
}

} // namespace

void UIFrutties::ShowMenu() {
    OpenPanel(GameState::CUSTOMIZE_MENU);
    if (UIScrollMenu* menu = scrollMenu.Get()) {
        menu->DestroyCellsAndPages();
        InitScrollMenuParams();
        GeneratePages();
        menu->Initialize();
    }
    FinishOpening(ActionSystem::onFruttyPurchaseClick, [this] { HandleFruttyPurchaseClick(); },
                  CameraState::LOOK_AT_FRUTTY_SELECT);
    if (FruttySelectCylinder* pedestal = fruttySelectCylinder.Get()) {
        pedestal->RemoveFrutty();
        engine::Ref<FruttySelectCylinder> later = pedestal;
        engine::Engine::Current()
            .tweens
            .DelayedCall(PEDESTAL_DELAY,
                         [later] {
                             if (later) {
                                 later->SpawnFrutty();
                             }
                         })
            .SetLink(GetLifetime());
    }
}

void UIFrutties::HideMenu() {
    if (Player* player = ThePlayer()) {
        player->UnequipThrowable();
    }
    ClosePanel([] {
        if (Player* player = ThePlayer()) {
            player->EquipThrowable();
        }
    });
}

void UIFrutties::OnCloseClick() {
    HideMenu();
}

std::vector<FruttyPageParams> UIFrutties::PageTable() {
    using C = Frutty::Category;
    return {
        {.category = C::CLASSIC, .cellCount = 6, .startFrom = 0, .price = 100},
        {.category = C::GIANTS, .cellCount = 6, .startFrom = 0, .price = 200},
        {.category = C::SPEEDY, .cellCount = 6, .startFrom = 0, .price = 250},
    };
}

void UIFrutties::InitScrollMenuParams() {
    fruttyPageParams = PageTable();
}

int UIFrutties::AffordablePage(int coins) const {
    const GameResources* catalogue = GameResources::instance.Get();
    const std::vector<FruttyPageParams> table = PageTable();
    for (int page = static_cast<int>(table.size()) - 1; catalogue && page >= 0; --page) {
        const FruttyPageParams& row = table[page];
        if (row.price > 0 && coins >= row.price &&
            FirstNotOwned(catalogue->GetThrowablesByCategory(row.category), row, catalogue->throwableMap)) {
            return page;
        }
    }
    return -1;
}

void UIFrutties::GeneratePages() {
    UIScrollMenu* menu = scrollMenu.Get();
    const engine::SceneObject* pageTemplate = scrollPage.Get();
    if (!menu || !pageTemplate || !menu->content) {
        return;
    }
    for (size_t i = 0; i < fruttyPageParams.size(); ++i) {
        const FruttyPageParams& row = fruttyPageParams[i];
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

void UIFrutties::PutModel(UIScrollMenuCell& cell, Frutty::Type type) {
    const engine::SceneObject* model = GameResources::GetThrowableByType(type);
    engine::SceneObject* inner = cell.objectWrapper3DInner.Get();
    if (!model || !inner) {
        return;
    }
    engine::SceneObject& copy = GetWorld().Spawn(*model, &inner->GetTransform());
    if (Throwable* projectile = copy.Get<Throwable>()) {
        projectile->SetEnabled(false);
    }
    auto& hider = copy.Add<UIFrutty>();
    hider.view = cellView;
    hider.limit = cellView ? cellView->ViewHalfWidth() : 0.0f;
    if (engine::SphereCollider* sphere = copy.Get<engine::SphereCollider>()) {
        sphere->isTrigger = true;
    }
    Var::MoveToLayer(copy, engine::PanelCamera::INTERFACE_LAYER);
    if (engine::PanelAnchor* anchor = inner->Get<engine::PanelAnchor>()) {
        anchor->view = cellView;
    }
}

void UIFrutties::GenerateCells(UIScrollMenuPage& page, const FruttyPageParams& pageParams) {
    UIScrollMenu* menu = scrollMenu.Get();
    const engine::SceneObject* cellTemplate = scrollMenuCell.Get();
    const GameResources* catalogue = GameResources::instance.Get();
    if (!menu || !cellTemplate || !page.content || !catalogue) {
        return;
    }
    const std::vector<Frutty> list = catalogue->GetThrowablesByCategory(pageParams.category);
    const Frutty::Type selected = Var::GetSelectedThrowable();
    engine::Ref<UIFrutties> self = this;
    ActionSystem::onFruttyCellClickedEvent.Assign(
        [self](Frutty::Type type) {
            if (self) {
                self->HandleFruttyCellClicked(type);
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
        if (listed && catalogue->throwableMap.ContainsKey(list[index].type)) {
            cell->locked = false;
            PutModel(*cell, list[index].type);
            cell->selected = list[index].type == selected;
        } else {
            cell->locked = true;
        }
        cell->with3DObject = true;
        if (UIFruttyMenuCell* frutty = copy.Get<UIFruttyMenuCell>(); frutty && listed) {
            frutty->type = list[index].type;
        }
        cell->ShowCell(CellDelay(i));
        menu->cellList.emplace_back(cell);
        page.pageCellList.emplace_back(cell);
    }
}

const FruttyPageParams* UIFrutties::CurrentRow() const {
    const int index = CurrentPageIndex();
    if (index < 0 || index >= static_cast<int>(fruttyPageParams.size())) {
        return nullptr;
    }
    return &fruttyPageParams[index];
}

int UIFrutties::CurrentPrice() const {
    const FruttyPageParams* row = CurrentRow();
    return row ? row->price : 0;
}

engine::Text* UIFrutties::PriceText() const {
    return purchaseButton ? purchaseButton->price.Get() : nullptr;
}

void UIFrutties::HandleFruttyPurchaseClick() {
    const FruttyPageParams* row = CurrentRow();
    GameResources* catalogue = GameResources::instance.Get();
    if (!row || !catalogue || Var::GetPlayerCoins() < row->price) {
        return;
    }
    const std::vector<Frutty> list = catalogue->GetThrowablesByCategory(row->category);
    const Frutty* bought = FirstNotOwned(list, *row, catalogue->throwableMap);
    if (!bought) {
        return;
    }
    const int price = row->price;
    Var::AddPlayerCoins(-price);
    UIController::WithHub([](UIController& hub) { hub.UpdateCoins(); });
    TracePurchase(static_cast<int>(bought->type), price);

    if (UIScrollMenu* menu = scrollMenu.Get()) {
        for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
            const UIFruttyMenuCell* frutty = FruttyCell(cell);
            if (!frutty || frutty->type != bought->type) {
                continue;
            }
            cell->locked = false;
            cell->UpdateSprite();
            PutModel(*cell, bought->type);
            cell->Show3DObject();
            Celebrate(*cell);
            break;
        }
    }
    Frutty owned = *bought;
    owned.locked = false;
    catalogue->throwableMap.Set(owned.type, owned);
    catalogue->Save();
    HandleFruttyCellClicked(owned.type);
    UpdatePurchaseButton();
    // Analytics: SendPurchaseEvent("Fruity purchased", price) belongs here.
}

void UIFrutties::HandleFruttyCellClicked(Frutty::Type type) {
    Var::SetSelectedThrowable(type);
    TraceSelect(static_cast<int>(type));
    if (FruttySelectCylinder* pedestal = fruttySelectCylinder.Get()) {
        pedestal->SpawnFrutty();
    }
    if (type == GetSelectedType()) {
        HideMenu();
        return;
    }
    UnselectCells();
    SelectCellByType(type);
}

Frutty::Type UIFrutties::GetSelectedType() const {
    if (const UIScrollMenu* menu = scrollMenu.Get()) {
        for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
            if (const UIFruttyMenuCell* frutty = FruttyCell(cell); frutty && cell->selected) {
                return frutty->type;
            }
        }
    }
    return Frutty::Type::UNDEFINED;
}

void UIFrutties::SelectCellByType(Frutty::Type type) {
    if (const UIScrollMenu* menu = scrollMenu.Get()) {
        for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
            if (const UIFruttyMenuCell* frutty = FruttyCell(cell); frutty && frutty->type == type) {
                cell->selected = true;
                cell->UpdateSprite();
                return;
            }
        }
    }
}

} // namespace game
