#include "game/shop/UIFrutties.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PanelAnchor.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/Player.h"
#include "game/combat/Throwable.h"
#include "game/data/ActionSystem.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/services/AnalyticsController.h"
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

} // namespace

void UIFrutties::ShowMenu() {
    OpenPanel(GameState::CUSTOMIZE_MENU);
    // Old pages go first, then the table, then the new pages; Initialize comes last because it
    // sizes the content and makes the dots from the finished page list.
    if (UIScrollMenu* menu = scrollMenu.Get()) {
        menu->DestroyCellsAndPages();
        InitScrollMenuParams();
        GeneratePages();
        menu->Initialize();
    }
    FinishOpening(
        ActionSystem::onFruttyPurchaseClick, [this] { HandleFruttyPurchaseClick(); },
        CameraState::LOOK_AT_FRUTTY_SELECT);
    // The pedestal stays empty for 0.7 s after opening; the Ref lets the timer do nothing if the
    // pedestal is destroyed meanwhile.
    if (FruttySelectCylinder* pedestal = fruttySelectCylinder.Get()) {
        pedestal->RemoveFrutty();
        engine::Ref<FruttySelectCylinder> later = pedestal;
        After(PEDESTAL_DELAY, [later] {
            if (later) {
                later->SpawnFrutty();
            }
        });
    }
}

void UIFrutties::HideMenu() {
    if (Player* player = ThePlayer()) {
        player->UnequipThrowable();
    }
    ClosePanel([this] {
        if (Player* player = ThePlayer()) {
            player->EquipThrowable();
        }
        // After the slide, so a preview swapped by the closing tap has landed first.
        if (FruttySelectCylinder* pedestal = fruttySelectCylinder.Get()) {
            pedestal->PutAway();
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
    if (!catalogue) {
        return -1;
    }
    // Reads PageTable() rather than fruttyPageParams, which is empty until the first ShowMenu.
    return LastAffordablePage(
        PageTable(), coins, [catalogue](Frutty::Category c) { return catalogue->GetThrowablesByCategory(c); },
        catalogue->throwableMap);
}

void UIFrutties::GeneratePages() {
    GeneratePagesOf(
        fruttyPageParams, [](Frutty::Category c) { return ToString(c); },
        [this](UIScrollMenuPage& page, const FruttyPageParams& row) { GenerateCells(page, row); });
}

void UIFrutties::PutModel(UIScrollMenuCell& cell, Frutty::Type type) {
    const engine::SceneObject* model = GameResources::GetThrowableByType(type);
    engine::SceneObject* inner = cell.objectWrapper3DInner.Get();
    if (!model || !inner) {
        return;
    }
    engine::SceneObject& copy = GetWorld().Spawn(*model, &inner->GetTransform());
    // Left enabled, the copy would run its projectile behaviour inside the cell.
    if (Throwable* projectile = copy.Get<Throwable>()) {
        projectile->SetEnabled(false);
    }
    auto& hider = copy.Add<UIFrutty>();
    hider.view = cellView;
    // Half the view's width is the cut-off; with no view both limit and the measured offset are 0,
    // so the model keeps its full size.
    hider.limit = cellView ? cellView->ViewHalfWidth() : 0.0f;
    if (engine::SphereCollider* sphere = copy.Get<engine::SphereCollider>()) {
        // A trigger does not push other bodies.
        sphere->isTrigger = true;
    }
    Var::MoveToLayer(copy, engine::PanelCamera::INTERFACE_LAYER);
    if (engine::PanelAnchor* anchor = inner->Get<engine::PanelAnchor>()) {
        anchor->view = cellView;
    }
}

void UIFrutties::GenerateCells(UIScrollMenuPage& page, const FruttyPageParams& pageParams) {
    const GameResources* catalogue = GameResources::instance.Get();
    if (!catalogue) {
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
    FillPage<UIFruttyMenuCell>(page, pageParams, list, catalogue->throwableMap, selected, true,
                               [this](UIScrollMenuCell& cell, Frutty::Type type) { PutModel(cell, type); });
}

int UIFrutties::CurrentPrice() const {
    const FruttyPageParams* row = CurrentRowOf(fruttyPageParams);
    return row ? row->price : 0;
}

engine::Text* UIFrutties::PriceText() const {
    return purchaseButton ? purchaseButton->price.Get() : nullptr;
}

void UIFrutties::HandleFruttyPurchaseClick() {
    GameResources* catalogue = GameResources::instance.Get();
    const FruttyPageParams* row = CurrentRowOf(fruttyPageParams);
    if (!catalogue || !row) {
        return;
    }
    const std::vector<Frutty> list = catalogue->GetThrowablesByCategory(row->category);
    const Frutty* bought = Pay(row, list, catalogue->throwableMap);
    if (!bought) {
        return;
    }
    // The model must be in the holder before Show3DObject reveals it.
    Unlock<UIFruttyMenuCell>(*bought, catalogue->throwableMap,
                             [this](UIScrollMenuCell& cell, Frutty::Type type) {
                                 PutModel(cell, type);
                                 cell.Show3DObject();
                             });
    // The new frutty's cell is not marked selected yet, so this takes the selecting branch and the
    // shop stays open.
    HandleFruttyCellClicked(bought->type);
    // Comes after the unlock, so the button is worked out from the new ownership.
    UpdatePurchaseButton();
    if (AnalyticsController* analytics = AnalyticsController::instance.Get()) {
        analytics->SendPurchaseEvent("Fruity purchased", row->price);
    }
}

void UIFrutties::HandleFruttyCellClicked(Frutty::Type type) {
    // Stored before SpawnFrutty, which is given no type of its own.
    Var::SetSelectedThrowable(type);
    TraceSelect(static_cast<int>(type));
    if (FruttySelectCylinder* pedestal = fruttySelectCylinder.Get()) {
        pedestal->SpawnFrutty();
    }
    // GetSelectedType reads the cell marks, not the value just stored, so it still gives the
    // previous choice. With A marked, a tap on A closes the shop; a tap on B fails the test and
    // SelectCellByType moves the mark to B.
    if (type == GetSelectedType()) {
        HideMenu();
        return;
    }
    SelectCellByType(type);
}

Frutty::Type UIFrutties::GetSelectedType() const {
    const UIFruttyMenuCell* selected = SelectedSide<UIFruttyMenuCell>();
    return selected ? selected->type : Frutty::Type::UNDEFINED;
}

void UIFrutties::SelectCellByType(Frutty::Type type) {
    SelectOnly(CellOf<UIFruttyMenuCell>(type));
}

} // namespace game
