/*
 * Runs the parts of a shop visit that do not depend on what is sold. Opening takes two steps,
 * OpenPanel and then FinishOpening, with the pages rebuilt in between through AddPage and AddCell.
 * While the shop is open, a page change refreshes the purchase button, and a purchase is paid for
 * before its cell is unlocked. ClosePanel slides the panel back and switches the screen off when
 * the slide has ended. The menu's current page index picks both the page and its table row, so
 * pages must be added in table order.
 */
#include "game/shop/ShopScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/camera/CameraMover.h"
#include "game/data/ActionSystem.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/YoYoButton.h"
#include "game/match/MainController.h"
#include "game/services/SoundSingleton.h"
#include "game/shop/UIScrollMenu.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/shop/UIScrollMenuPage.h"
#include "game/ui/UIController.h"

#include <string>

namespace game {

namespace {

void RequestCamera(CameraState state) {
    if (CameraMover* camera = CameraMover::instance.Get()) {
        camera->SetState(state, nullptr, ShopScreen::CAMERA_SMOOTH_DELAY);
    }
}

} // namespace

bool ShopScreen::PageHasLockedItems(const UIScrollMenuPage* page) {
    return page && page->HasLockedCell();
}

int ShopScreen::CurrentPageIndex() const {
    const UIScrollMenu* menu = scrollMenu.Get();
    return menu ? menu->currentPage : 0;
}

UIScrollMenuPage* ShopScreen::CurrentPage() const {
    const UIScrollMenu* menu = scrollMenu.Get();
    const int index = CurrentPageIndex();
    // The menu may hold no pages yet: with an empty list even index 0 is out of range.
    if (!menu || index < 0 || index >= static_cast<int>(menu->pageList.size())) {
        return nullptr;
    }
    return menu->pageList[index].Get();
}

UIScrollMenuPage* ShopScreen::AddPage(int index, int price, const std::string& badge) {
    UIScrollMenu* menu = scrollMenu.Get();
    const engine::SceneObject* pageTemplate = scrollPage.Get();
    if (!menu || !pageTemplate || !menu->content) {
        return nullptr;
    }
    engine::SceneObject& copy = GetWorld().Spawn(*pageTemplate, &menu->content->GetTransform());
    UIScrollMenuPage* page = copy.Get<UIScrollMenuPage>();
    if (!page) {
        return nullptr;
    }
    page->pageIndex = index;
    page->price = price;
    if (engine::Text* text = page->badgeText.Get()) {
        text->text = badge;
    }
    // Appended in table order, page i of this list belongs to row i of the table; CurrentPage and
    // CurrentRowOf use the same index for both.
    menu->pageList.emplace_back(page);
    return page;
}

UIScrollMenuCell* ShopScreen::AddCell(UIScrollMenuPage& page) {
    UIScrollMenu* menu = scrollMenu.Get();
    const engine::SceneObject* cellTemplate = scrollMenuCell.Get();
    if (!menu || !cellTemplate || !page.content) {
        return nullptr;
    }
    engine::SceneObject& copy = GetWorld().Spawn(*cellTemplate, &page.content->GetTransform());
    UIScrollMenuCell* cell = copy.Get<UIScrollMenuCell>();
    if (cell) {
        // The menu's list spans all pages and serves selection and lookup by item; the page's list
        // holds its own cells alone.
        menu->cellList.emplace_back(cell);
        page.pageCellList.emplace_back(cell);
    }
    return cell;
}

std::vector<UIScrollMenuCell*> ShopScreen::Cells() const {
    std::vector<UIScrollMenuCell*> cells;
    if (const UIScrollMenu* menu = scrollMenu.Get()) {
        for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
            // Refs to destroyed cells give null and are left out, so callers can use the pointers
            // without a test. They are for use at once, not for keeping.
            if (UIScrollMenuCell* live = cell.Get()) {
                cells.push_back(live);
            }
        }
    }
    return cells;
}

bool ShopScreen::CanPay(int price) {
    return Var::GetPlayerCoins() >= price;
}

void ShopScreen::SaveCatalogue() {
    if (GameResources* catalogue = GameResources::instance.Get()) {
        catalogue->Save();
    }
}

// The price is not checked here; Pay does that first. With 500 coins and a price of 300, 300 are
// taken off, and the counter is refreshed after the change so that it shows the new sum.
void ShopScreen::PayFor(int type, int price) {
    Var::AddPlayerCoins(-price);
    UIController::WithHub([](UIController& hub) { hub.UpdateCoins(); });
    TracePurchase(type, price);
}

// Clearing the others first makes the given cell the only selected one; null leaves none selected.
void ShopScreen::SelectOnly(UIScrollMenuCell* cell) {
    UnselectCells();
    if (cell) {
        cell->selected = true;
        cell->UpdateSprite();
    }
}

void ShopScreen::OpenPanel(GameState state) {
    Object().SetActive(true);
    closing_ = false;
    After(SLIDE_SOUND_DELAY, [] {
        if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
            sound->PlaySound("slide_in");
        }
    });
    engine::RectTransform* wrapper = menuWrapper.Get();
    if (wrapper) {
        // Read before the slide is set up, because ClosePanel returns the panel to this y.
        defaultWrapperPosition = wrapper->anchoredPosition;
    }
    if (MainController* match = MainController::instance.Get()) {
        match->gameState = state;
        match->readyToStart = false;
    }
    if (wrapper) {
        engine::UiTweens::MoveAnchoredY(*wrapper, SHOWN_Y, SLIDE_TIME)
            .SetEase(engine::Ease::OUT_BACK)
            .SetDelay(SLIDE_IN_DELAY);
    }
}

void ShopScreen::FinishOpening(ListEvent<>& purchaseClick, std::function<void()> onPurchase,
                               CameraState view) {
    // Switched off first, so that UpdatePurchaseButton finds it hidden and pops it in through
    // ShowPurchaseButton, with the first-time delay.
    if (engine::SceneObject* button = purchaseButtonWrapper.Get()) {
        button->SetActive(false);
    }
    UpdatePurchaseButton();
    const engine::Lifetime life = GetLifetime();
    ActionSystem::onScrollMenuScrolled.Add(
        this, [this] { UpdatePurchaseButton(); }, life);
    purchaseClick.Add(this, std::move(onPurchase), life);
    // Kept because OnDisable takes no argument and must know which shop's event to leave.
    purchaseEvent_ = &purchaseClick;
    RequestCamera(view);
}

void ShopScreen::OnDisable() {
    // Both handlers were added under this object as their key, and the same key removes them. A
    // screen disabled before FinishOpening has no purchase event to leave, hence the test below.
    ActionSystem::onScrollMenuScrolled.Remove(this);
    if (purchaseEvent_) {
        purchaseEvent_->Remove(this);
        purchaseEvent_ = nullptr;
    }
}

void ShopScreen::UpdatePurchaseButton() {
    engine::SceneObject* wrapper = purchaseButtonWrapper.Get();
    if (!wrapper) {
        return;
    }
    const int price = CurrentPrice();
    if (price != 0 && PageHasLockedItems(CurrentPage())) {
        if (!wrapper->ActiveSelf()) {
            ShowPurchaseButton();
        }
        if (engine::Text* text = PriceText()) {
            text->text = std::to_string(price);
        }
        // Having exactly the price is enough: at a price of 300, 300 coins give full opacity and
        // 299 give 0.37.
        const bool affordable = Var::GetPlayerCoins() >= price;
        if (engine::CanvasGroup* group = wrapper->Get<engine::CanvasGroup>()) {
            group->alpha = affordable ? 1.0f : DIMMED_ALPHA;
        }
        if (YoYoButton* pulse = wrapper->GetInChildren<YoYoButton>(true)) {
            pulse->SetEnabled(affordable);
        }
        return;
    }
    // The button stays active while it shrinks for 0.1 seconds, and the Ref covers its destruction
    // in the meantime.
    engine::Ref<engine::SceneObject> target = wrapper;
    Eng()
        .tweens.Scale(wrapper->GetTransform(), 0.0f, 0.1f)
        .SetEase(engine::Ease::LINEAR)
        .OnComplete([target] {
            if (target) {
                target->SetActive(false);
            }
        });
}

void ShopScreen::ShowPurchaseButton() {
    engine::SceneObject* wrapper = purchaseButtonWrapper.Get();
    if (!wrapper || CurrentPrice() == 0 || !PageHasLockedItems(CurrentPage())) {
        return;
    }
    float delay = 0.0f;
    // The first appearance of a visit waits 1.2 seconds, by when the panel's slide (0.33 of delay
    // plus 0.3 of movement) is over; later ones start at once. ClosePanel sets the flag again for
    // the next visit.
    if (firstTimeOpened) {
        firstTimeOpened = false;
        delay = FIRST_BUTTON_DELAY;
    }
    // A hide still shrinking it must not switch it off afterwards.
    Eng().tweens.KillTarget(*wrapper);
    wrapper->SetActive(true);
    // Scaled to zero right away, so that nothing shows while the tween waits out its delay.
    wrapper->GetTransform().SetLocalScale(glm::vec3(0.0f));
    Eng().tweens.Scale(wrapper->GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::OUT_BACK).SetDelay(delay);
}

void ShopScreen::UnselectCells() {
    const UIScrollMenu* menu = scrollMenu.Get();
    if (!menu) {
        return;
    }
    for (const engine::Ref<UIScrollMenuCell>& cell : menu->cellList) {
        if (cell && cell->selected) {
            cell->selected = false;
            cell->UpdateSprite();
        }
    }
}

void ShopScreen::Celebrate(UIScrollMenuCell& cell) {
    if (const engine::SceneObject* confetti = confettiExplosion.Get()) {
        // The burst is spawned under the cell, so its scale and z offset are relative to the cell.
        // Without a template the pulse below still plays.
        engine::SceneObject& burst = GetWorld().Spawn(*confetti, &cell.GetTransform());
        burst.GetTransform().SetLocalScale(glm::vec3(CONFETTI_SCALE));
        burst.GetTransform().SetLocalPosition({0.0f, 0.0f, CONFETTI_Z});
    }
    engine::Transform& t = cell.GetTransform();
    // Two yoyo loops of 0.1 seconds go out and back: a scale of 1 rises to 1.1 and ends at 1.
    Eng().tweens.Scale(t, t.GetLocalScale() * 1.1f, 0.1f).SetLoops(2, engine::LoopType::YOYO);
}

void ShopScreen::ClosePanel(std::function<void()> done) {
    // Without this, a second press during the slide would trace the closing, play its sound and
    // run done once more.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Shown through the hub, which traces it; closed from the shop's own buttons.
    Eng().trace.Emit("screen", {{"name", ScreenName()}, {"shown", false}});
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->PlaySound("slide_out");
    }
    RequestCamera(CameraState::DEFAULT);
    UIController::WithHub([](UIController& hub) { hub.ShowPlayerHealth(true); });
    firstTimeOpened = true;
    engine::Ref<ShopScreen> self = this;
    auto finished = [self, done = std::move(done)] {
        // The shop may be destroyed while the panel slides; then neither done nor the main menu
        // follows.
        if (!self) {
            return;
        }
        // done runs while the screen is still active, before the main menu is shown and the object
        // is switched off.
        if (done) {
            done();
        }
        UIController::WithHub([](UIController& hub) {
            if (UIScreen* menu = hub.uiMain.Get()) {
                menu->ShowMenu();
            }
        });
        self->Object().SetActive(false);
        self->closing_ = false;
    };
    if (engine::RectTransform* wrapper = menuWrapper.Get()) {
        engine::UiTweens::MoveAnchoredY(*wrapper, defaultWrapperPosition.y, SLIDE_TIME)
            .SetEase(engine::Ease::IN_BACK)
            .OnComplete(std::move(finished));
    } else {
        // With no panel to slide, a timer of the same length runs the same closing steps, so the
        // screen still ends up off.
        After(SLIDE_TIME, std::move(finished));
    }
}

void ShopScreen::TracePurchase(int type, int price) const {
    Eng().trace.Emit("purchase", {{"shop", ShopName()}, {"type", type}, {"price", price}});
}

void ShopScreen::TracePrices(const std::vector<std::pair<std::string, int>>& pages) const {
    // Made an array from the start, so that a table without pages is traced as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [page, price] : pages) {
        list.push_back({{"page", page}, {"price", price}});
    }
    Eng().trace.Emit("prices", {{"shop", ShopName()}, {"pages", list}});
}

void ShopScreen::TraceSelect(int type) const {
    Eng().trace.Emit("select", {{"shop", ShopName()}, {"type", type}});
}

} // namespace game
