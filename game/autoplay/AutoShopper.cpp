/*
 * Plays one shopping trip per main menu visit through finger events: choose a shop that sells
 * something affordable, open it, page to the item, buy once and close. Update drives this as a
 * small state machine, and its result tells the caller whether to hold back its own taps. Steps
 * never push input themselves: Press and Flick queue timed events in gestures_, and Gestures plays
 * the queue out before another step may run. The menu look and the shop share wait_ as their
 * countdown, so each sets it before relying on it.
 */
#include "game/autoplay/AutoShopper.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Eng.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/match/MainController.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/UIFrutties.h"
#include "game/shop/UIMain.h"
#include "game/shop/UIScrollMenu.h"
#include "game/shop/UISkins.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

constexpr float GIVE_UP_AFTER = 15.0f; // seconds in a shop that would not sell
constexpr int FLICKS_BEFORE_ARROW = 3;
// Seconds it looks for the shop button of a menu not in yet before playing on without shopping.
constexpr float MENU_PATIENCE = 3.0f;

// Without a RectTransform the rectangle is empty and the point is (0, 0).
glm::vec2 Centre(const engine::SceneObject& object) {
    const engine::RectTransform* rect = object.Get<engine::RectTransform>();
    const engine::ScreenRect r = rect ? rect->GetScreenRect() : engine::ScreenRect{};
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Does not ask whether the screen is showing, so a shop can be searched for something affordable
// while still closed. Null without a hub or when the field holds another type.
template <class T> T* HubScreen(engine::Ref<UIScreen> UIController::*field) {
    UIController* hub = UIController::instance.Get();
    return hub ? dynamic_cast<T*>((hub->*field).Get()) : nullptr;
}

engine::Button* ButtonOf(const engine::SceneObject* object) {
    return object ? object->GetInChildren<engine::Button>() : nullptr;
}

engine::Button* NamedButton(const engine::SceneObject& root, const std::string& name) {
    for (engine::Button* button : root.GetAllInChildren<engine::Button>()) {
        if (button->Object().Name() == name) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

bool AutoShopper::Update(GameState state, float dt) {
    MainController* match = MainController::instance.Get();
    if (!match) {
        return false;
    }
    // A different controller means a new visit, which earns a new trip.
    if (visit_.Get() != match) {
        visit_ = match;
        shoppedThisVisit_ = false;
        step_ = Step::IDLE;
        gestures_.clear();
    }
    // Comes before the state checks so that a press or flick under way gets its finger lifted even
    // if the state changes. No countdown runs meanwhile.
    if (Gestures(dt)) {
        return true;
    }
    switch (step_) {
    case Step::IDLE:
        if (state != GameState::MAIN_MENU || !match->readyToStart || shoppedThisVisit_) {
            looking_ = false;
            return false;
        }
        if (!looking_) {
            // Nothing to buy: on to the match at once, as without the shopper.
            if (!ChooseShop()) {
                shoppedThisVisit_ = true;
                return false;
            }
            looking_ = true;
            wait_ = random_.Range(0.6f, 1.2f);
        }
        // A look at the menu before choosing; the buttons finish sliding in meanwhile.
        wait_ -= dt;
        if (wait_ > 0.0f) {
            return true;
        }
        return Open();
    case Step::SHOPPING: {
        ShopScreen* shop = shop_.Get();
        // The shop went away by itself. shoppedThisVisit_ stays set, so IDLE does not open it
        // again.
        if (!shop || !shop->ActiveAndEnabled()) {
            step_ = Step::IDLE;
            return false;
        }
        Shop(*shop, dt);
        return true;
    }
    case Step::CLOSING:
        if (!shop_ || !shop_->ActiveAndEnabled()) {
            step_ = Step::IDLE;
            return false;
        }
        return true;
    }
    return false;
}

ShopScreen* AutoShopper::ChooseShop() {
    const int coins = Var::GetPlayerCoins();
    UIFrutties* frutties = HubScreen<UIFrutties>(&UIController::uiFrutties);
    UISkins* skins = HubScreen<UISkins>(&UIController::uiSkins);
    const bool fruttiesSell = frutties && frutties->AffordablePage(coins) >= 0;
    const bool skinsSell = skins && skins->AffordablePage(coins) >= 0;
    if (!fruttiesSell && !skinsSell) {
        return nullptr;
    }
    // Where it owns less, so that both collections grow, run after run.
    const GameResources* catalogue = GameResources::instance.Get();
    // A tie goes to the frutties: with 4 of each owned and both shops selling, 4 <= 4 picks them.
    // Without a catalogue the skins win.
    const bool fewerFrutties = catalogue && catalogue->throwableMap.Count() <= catalogue->skinMap.Count();
    if (fruttiesSell && (!skinsSell || fewerFrutties)) {
        return frutties;
    }
    return skins;
}

// True keeps the caller waiting, either for the menu or for the shop just pressed; false lets the
// match start. The shop is chosen afresh on each try.
bool AutoShopper::Open() {
    ShopScreen* shop = ChooseShop();
    const UIMain* menu = HubScreen<UIMain>(&UIController::uiMain);
    if (!shop || !menu) {
        shoppedThisVisit_ = true;
        return false;
    }
    const bool toFrutties = dynamic_cast<UIFrutties*>(shop) != nullptr;
    engine::RectTransform* rect = (toFrutties ? menu->fruttiesButton : menu->skinsButton).Get();
    engine::Button* button = rect ? rect->Get<engine::Button>() : nullptr;
    // The menu may not be in (shown, slid home) yet when the level is ready
    // to start: look again next frame, for a while.
    const glm::vec2 home = toFrutties ? menu->defaultFruttiesPosition : menu->defaultSkinsButtonPosition;
    // Pressable must come first: it is false for a null button, which also covers a null rect
    // before its position is read. wait_ keeps falling below zero between tries, and so measures
    // the patience.
    if (!Pressable(button) || rect->anchoredPosition != home) {
        shoppedThisVisit_ = wait_ < -MENU_PATIENCE; // its look has gone on this long
        return !shoppedThisVisit_;
    }
    shoppedThisVisit_ = true;
    shop_ = shop;
    step_ = Step::SHOPPING;
    stepTime_ = 0.0f;
    wait_ = random_.Range(1.4f, 2.0f); // the panel slides in and the button shows at 1.2 s
    flicks_ = 0;
    bought_ = false;
    Press(*button);
    return true;
}

void AutoShopper::Shop(ShopScreen& shop, float dt) {
    stepTime_ += dt;
    wait_ -= dt;
    if (wait_ > 0.0f) {
        return;
    }
    const UIScrollMenu* menu = shop.scrollMenu.Get();
    // Asked again at every look, since coins and stock decide it; negative means nothing can be
    // bought.
    const int target = shop.AffordablePage(Var::GetPlayerCoins());
    if (bought_ || target < 0 || !menu || stepTime_ > GIVE_UP_AFTER) {
        // If the close button cannot be pressed yet, the step stays SHOPPING and this is tried
        // again half a second later.
        if (engine::Button* close = NamedButton(shop.Object(), "CloseButton"); Pressable(close)) {
            Press(*close);
            step_ = Step::CLOSING;
        }
        wait_ = 0.5f;
        return;
    }
    if (!menu->initialized || menu->scrolling) {
        return;
    }
    if (menu->currentPage != target) {
        const bool toNext = target > menu->currentPage;
        // Flicks are counted for the whole trip, not per page: a target five pages away gets three
        // flicks, and the arrows do the rest.
        if (flicks_ < FLICKS_BEFORE_ARROW) {
            ++flicks_;
            Flick(*menu, toNext);
        } else if (engine::Button* arrow = ButtonOf((toNext ? menu->rightArrow : menu->leftArrow).Get());
                   Pressable(arrow)) {
            Press(*arrow);
        }
        wait_ = random_.Range(0.7f, 1.1f);
        return;
    }
    engine::Button* buy = ButtonOf(shop.purchaseButtonWrapper.Get());
    // Pressable does not look at size, so the scale is checked here to let the button finish
    // growing. Until then no wait is set and every frame looks again, up to the time limit.
    if (Pressable(buy) && shop.purchaseButtonWrapper->GetTransform().GetLocalScale().x > 0.99f) {
        Press(*buy);
        bought_ = true;
        wait_ = random_.Range(1.2f, 1.8f); // a look at the confetti
    }
}

bool AutoShopper::Pressable(const engine::Button* button) {
    return button && button->Object().ActiveInHierarchy() && button->IsInteractable() &&
           engine::CanvasGroup::EffectiveAlpha(button->Object()) > 0.9f;
}

void AutoShopper::Press(const engine::Button& button) {
    const glm::vec2 point = Centre(button.Object());
    // Replacing the queue loses nothing, as steps run only once it is empty.
    gestures_ = {{0.0f, static_cast<int>(engine::FingerEvent::Kind::DOWN), point},
                 {0.05f, static_cast<int>(engine::FingerEvent::Kind::UP), point}};
    gestureTime_ = 0.0f;
}

void AutoShopper::Flick(const UIScrollMenu& menu, bool toNext) {
    const glm::vec2 centre = Centre(menu.Object());
    const float reach = static_cast<float>(Eng().ScreenWidth()) * 0.3f * (toNext ? 1.0f : -1.0f);
    // Runs from one side of the centre to the other as f goes from 0 to 1. On a screen 1000 wide,
    // going to the next page, the finger is at +300, +90, -120 and -300: it drags leftwards.
    const auto at = [&](float f) { return centre + glm::vec2(reach * (1.0f - 2.0f * f), 0.0f); };
    using Kind = engine::FingerEvent::Kind;
    gestures_ = {{0.0f, static_cast<int>(Kind::DOWN), at(0.0f)},
                 {0.05f, static_cast<int>(Kind::MOVE), at(0.35f)},
                 {0.1f, static_cast<int>(Kind::MOVE), at(0.7f)},
                 {0.15f, static_cast<int>(Kind::UP), at(1.0f)}};
    gestureTime_ = 0.0f;
}

bool AutoShopper::Gestures(float dt) {
    if (gestures_.empty()) {
        return false;
    }
    size_t done = 0;
    for (const Gesture& g : gestures_) {
        // The small tolerance keeps summed frame times from missing a moment by rounding. The
        // first call sees time 0 and sends only DOWN, so even a long frame leaves UP for a later
        // call.
        if (g.at > gestureTime_ + 1e-4f) {
            break;
        }
        Eng().input.PushFinger({static_cast<engine::FingerEvent::Kind>(g.kind), 0, g.point});
        ++done;
    }
    gestures_.erase(gestures_.begin(), gestures_.begin() + static_cast<long>(done));
    gestureTime_ += dt;
    // True even when the last event has just gone out, so the next step waits for the following
    // call.
    return true;
}

} // namespace game
