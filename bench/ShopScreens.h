// The frutty shop as the benchmarks open it: every CLASSIC frutty owned, so
// the page in view shows six turning models, and a page scroll kept under
// way; against the main menu, the cheapest frame of the game.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/UIFrutties.h"
#include "game/shop/UIMain.h"
#include "game/shop/UIScrollMenu.h"
#include "game/ui/UIController.h"
#include "tests/support/GameHarness.h"

#include <string>

namespace bench_support {

// Frames between two page scrolls (each takes 0.4 s): one is nearly always running.
constexpr int SCROLL_PERIOD_FRAMES = 27;

inline const std::string& SixClassicFrutties() {
    static const std::string list =
        R"({"m_keys":[0,3,2,4,5,6],"m_values":[{"type":0,"category":0,"locked":false},)"
        R"({"type":3,"category":0,"locked":false},{"type":2,"category":0,"locked":false},)"
        R"({"type":4,"category":0,"locked":false},{"type":5,"category":0,"locked":false},)"
        R"({"type":6,"category":0,"locked":false}]})";
    return list;
}

inline game::UIScrollMenu* FruttyPager() {
    const game::UIController* hub = game::UIController::instance.Get();
    const auto* shop = hub ? dynamic_cast<const game::UIFrutties*>(hub->uiFrutties.Get()) : nullptr;
    return shop ? shop->scrollMenu.Get() : nullptr;
}

// Opens the frutty shop from the main menu with a press of its button and lets it settle.
inline bool OpenFruttyShop(testing_support::GameHarness& game) {
    const game::UIController* hub = game::UIController::instance.Get();
    const auto* menu = hub ? dynamic_cast<const game::UIMain*>(hub->uiMain.Get()) : nullptr;
    const engine::Button* button =
        menu && menu->fruttiesButton ? menu->fruttiesButton->Get<engine::Button>() : nullptr;
    if (!button) {
        return false;
    }
    game.Click(*button);
    game.RunFor(2.0);
    return FruttyPager() != nullptr;
}

// Between pages 0 and 1, so the six models slide through the view and out of it.
inline void KeepScrolling(int frame) {
    if (frame % SCROLL_PERIOD_FRAMES == 0) {
        if (game::UIScrollMenu* pager = FruttyPager()) {
            pager->ScrollToPage(pager->currentPage == 0 ? 1 : 0);
        }
    }
}

} // namespace bench_support
