#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/combat/CameraState.h"
#include "game/combat/GameState.h"
#include "game/data/ListEvent.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/ui/UIScreen.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace game {

class UIScrollMenu;
class UIScrollMenuPage;

// What the frutty shop and the skin shop share: the panel that slides up
// from below with a paged scroll menu of item cells, the purchase button
// that shows the price of the page in view (dimmed while the coins are
// short), the confetti of a purchase, and the way back to the main menu.
class ShopScreen : public UIScreen {
public:
    static constexpr float SHOWN_Y = -840.0f; // the panel's anchored y while open
    static constexpr float SLIDE_TIME = 0.3f; // seconds
    static constexpr float SLIDE_IN_DELAY = 0.33f;
    static constexpr float SLIDE_SOUND_DELAY = 0.35f;
    static constexpr float FIRST_BUTTON_DELAY = 1.2f;
    static constexpr float CAMERA_SMOOTH_DELAY = 3.0f;
    static constexpr float DIMMED_ALPHA = 0.37f;
    static constexpr float CONFETTI_SCALE = 300.0f;
    static constexpr float CONFETTI_Z = -300.0f;
    // Cell i of a page starts popping in this long after the shop opens.
    static float CellDelay(int i) { return 0.55f + 0.05f * static_cast<float>(i); }

    // Designer settings.
    engine::Ref<engine::RectTransform> menuWrapper;
    engine::Ref<UIScrollMenu> scrollMenu;
    engine::Ref<engine::SceneObject> scrollPage;            // page template, with a UIScrollMenuPage
    engine::Ref<engine::SceneObject> scrollMenuCell;        // cell template, with a UIScrollMenuCell
    engine::Ref<engine::SceneObject> purchaseButtonWrapper; // group opacity, a YoYoButton below
    engine::Ref<engine::SceneObject> confettiExplosion;     // template

    bool firstTimeOpened = true;
    glm::vec2 defaultWrapperPosition{0.0f};

    // Price and button of the page in view: hidden when the page sells
    // nothing (price 0, or no locked cell); dimmed, without its pulse, while
    // the coins are short of the price.
    void UpdatePurchaseButton();
    void ShowPurchaseButton();
    // Some cell of `page` is locked.
    static bool PageHasLockedItems(const UIScrollMenuPage* page);
    void UnselectCells();
    // The last page of the shop's table on which `coins` buy an item not
    // owned yet, by the stored ownership; -1 when there is none.
    virtual int AffordablePage(int coins) const = 0;

    // The first item of a page (`row` of a page table, over the category's
    // catalogue `list`) that `owned` does not hold; null when every one is owned.
    template <class Item, class Row, class Map>
    static const Item* FirstNotOwned(const std::vector<Item>& list, const Row& row, const Map& owned) {
        for (int a = std::max(row.startFrom, 0);
             a < row.startFrom + row.cellCount && a < static_cast<int>(list.size()); ++a) {
            if (!owned.ContainsKey(list[a].type)) {
                return &list[a];
            }
        }
        return nullptr;
    }
    // The last page of `table` on which `coins` buy something not in `owned`;
    // `listOf` gives a category's catalogue list. -1 when there is none.
    template <class Row, class ListOf, class Map>
    static int LastAffordablePage(const std::vector<Row>& table, int coins, ListOf listOf, const Map& owned) {
        for (int page = static_cast<int>(table.size()) - 1; page >= 0; --page) {
            const Row& row = table[page];
            if (row.price > 0 && coins >= row.price && FirstNotOwned(listOf(row.category), row, owned)) {
                return page;
            }
        }
        return -1;
    }

protected:
    // The page table's price of the page in view (0 without one), and the
    // purchase button's price text.
    virtual int CurrentPrice() const = 0;
    virtual engine::Text* PriceText() const = 0;
    // "frutty" or "skin", the name under which the shop is traced.
    virtual const char* ShopName() const = 0;
    // The screen's name in the hub's screen trace ("UIFrutties").
    virtual const char* ScreenName() const = 0;

    // Opening: activates the screen, schedules "slide_in", puts the match in
    // `state` (no level may start) and slides the panel up.
    void OpenPanel(GameState state);
    // After the pages are rebuilt: the purchase button and the subscriptions
    // to page changes and to `purchaseClick`, and the camera's `view`.
    void FinishOpening(ListEvent<>& purchaseClick, std::function<void()> onPurchase, CameraState view);
    // Closing: "slide_out", the camera back to the menu view, the health bar
    // back; when the panel is down, `done`, the main menu and the screen off.
    // A second close while one runs is ignored.
    void ClosePanel(std::function<void()> done);
    // Confetti from `cell` and a little pulse of it.
    void Celebrate(UIScrollMenuCell& cell);
    // The page the scroll menu shows, or null; and its row of `table`.
    UIScrollMenuPage* CurrentPage() const;
    int CurrentPageIndex() const;
    template <class Row> const Row* CurrentRowOf(const std::vector<Row>& table) const {
        const int index = CurrentPageIndex();
        return index >= 0 && index < static_cast<int>(table.size()) ? &table[index] : nullptr;
    }

    // Rebuilds the pages of `table` (badges named by `badge`), each filled by `cells`.
    template <class Row, class Badge, class Cells>
    void GeneratePagesOf(const std::vector<Row>& table, Badge badge, Cells cells) {
        std::vector<std::pair<std::string, int>> prices;
        for (size_t i = 0; i < table.size(); ++i) {
            prices.emplace_back(badge(table[i].category), table[i].price);
            if (UIScrollMenuPage* page =
                    AddPage(static_cast<int>(i), table[i].price, badge(table[i].category))) {
                cells(*page, table[i]);
            }
        }
        TracePrices(prices);
    }
    // A copy of the cell template on `page`, in the menu's and the page's lists; null without one.
    UIScrollMenuCell* AddCell(UIScrollMenuPage& page);
    // Fills `page` with the cells of `row` over the category's catalogue
    // `list`: an item in `owned` is unlocked (`dress` puts its model or
    // picture in) and selected when it is `selected`; the others are locked.
    // Each pops in after its delay.
    template <class Side, class Item, class Row, class Map, class Dress>
    void FillPage(UIScrollMenuPage& page, const Row& row, const std::vector<Item>& list, const Map& owned,
                  decltype(Item::type) selected, bool with3DObject, Dress dress) {
        for (int i = 0; i < row.cellCount; ++i) {
            const int index = row.startFrom + i;
            const bool listed = index >= 0 && index < static_cast<int>(list.size());
            UIScrollMenuCell* cell = AddCell(page);
            if (!cell) {
                continue;
            }
            cell->locked = !(listed && owned.ContainsKey(list[index].type));
            if (!cell->locked) {
                dress(*cell, list[index].type);
                cell->selected = list[index].type == selected;
            }
            cell->with3DObject = with3DObject;
            if (Side* side = cell->template Get<Side>(); side && listed) {
                side->type = list[index].type;
            }
            cell->ShowCell(CellDelay(i));
        }
    }
    // After Pay: the bought item's cell unlocked (`dress` shows the item in
    // it) with its confetti, and the item owned and saved.
    template <class Side, class Item, class Map, class Dress>
    void Unlock(const Item& bought, Map& owned, Dress dress) {
        if (UIScrollMenuCell* cell = CellOf<Side>(bought.type)) {
            cell->locked = false;
            dress(*cell, bought.type);
            cell->UpdateSprite();
            Celebrate(*cell);
        }
        Item record = bought;
        record.locked = false;
        owned.Set(record.type, record);
        SaveCatalogue();
    }

    // A purchase on the page of `row`: null, and nothing charged, when the
    // coins are short or the page has nothing left to sell; otherwise the
    // price is paid (counter and trace too) and the bought item of `list` returned.
    template <class Item, class Row, class Map>
    const Item* Pay(const Row* row, const std::vector<Item>& list, const Map& owned) {
        const Item* bought = row && CanPay(row->price) ? FirstNotOwned(list, *row, owned) : nullptr;
        if (bought) {
            PayFor(static_cast<int>(bought->type), row->price);
        }
        return bought;
    }
    // The first cell whose `Side` component (UIFruttyMenuCell, UISkinMenuCell)
    // shows `type`; and the first selected cell's side. Null when none.
    template <class Side, class Type> UIScrollMenuCell* CellOf(Type type) const {
        for (UIScrollMenuCell* cell : Cells()) {
            if (const Side* side = cell->Get<Side>(); side && side->type == type) {
                return cell;
            }
        }
        return nullptr;
    }
    template <class Side> const Side* SelectedSide() const {
        for (UIScrollMenuCell* cell : Cells()) {
            if (const Side* side = cell->Get<Side>(); side && cell->selected) {
                return side;
            }
        }
        return nullptr;
    }
    // Marks `cell` selected, the only one.
    void SelectOnly(UIScrollMenuCell* cell);
    // {"event":"purchase"|"select","shop":ShopName(),"type":N[,"price":N]}.
    void TracePurchase(int type, int price) const;
    void TraceSelect(int type) const;
    // {"event":"prices","shop":ShopName(),"pages":[{"page":"CLASSIC","price":N},...]}: the
    // shop's price list, so that the price of what was not bought can be read too.
    void TracePrices(const std::vector<std::pair<std::string, int>>& pages) const;

    void OnDisable() override;

private:
    UIScrollMenuPage* AddPage(int index, int price, const std::string& badge);
    std::vector<UIScrollMenuCell*> Cells() const;
    static bool CanPay(int price);
    static void SaveCatalogue();
    void PayFor(int type, int price);

    ListEvent<>* purchaseEvent_ = nullptr;
    bool closing_ = false;
};

} // namespace game
