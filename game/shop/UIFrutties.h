#pragma once

#include "engine/core/Ref.h"
#include "game/data/Frutty.h"
#include "game/shop/FruttyPageParams.h"
#include "game/shop/FruttyPurchaseButton.h"
#include "game/shop/ShopScreen.h"

#include <vector>

namespace engine {
class PanelCamera;
}

namespace game {

class FruttySelectCylinder;
class UIScrollMenuPage;

// The frutty shop: three pages of six frutties (CLASSIC, GIANTS, SPEEDY),
// an owned one turning in its cell, a locked one behind the locked
// background. Tapping an owned cell selects it (the pedestal beside the
// fighter shows it); tapping the selected one closes the shop. The purchase
// button buys the first frutty of the page in view that is not owned yet,
// for the page's price. While open the camera looks at the pedestal.
class UIFrutties : public ShopScreen {
public:
    static constexpr float PEDESTAL_DELAY = 0.7f; // seconds after opening

    // Designer settings.
    engine::Ref<FruttyPurchaseButton> purchaseButton;
    engine::Ref<FruttySelectCylinder> fruttySelectCylinder;
    // The panel camera that draws the cell models (layer 5) inside the scroll view.
    engine::Ref<engine::PanelCamera> cellView;

    std::vector<FruttyPageParams> fruttyPageParams;

    void ShowMenu() override;
    void HideMenu() override;
    // The close button.
    void OnCloseClick();

    void InitScrollMenuParams();
    void GeneratePages();
    void GenerateCells(UIScrollMenuPage& page, const FruttyPageParams& pageParams);
    void HandleFruttyPurchaseClick();
    void HandleFruttyCellClicked(Frutty::Type type);
    // The type of the first selected cell; UNDEFINED when none is selected.
    Frutty::Type GetSelectedType() const;
    void SelectCellByType(Frutty::Type type);

    // The page table of every opening.
    static std::vector<FruttyPageParams> PageTable();
    int AffordablePage(int coins) const override;

protected:
    int CurrentPrice() const override;
    engine::Text* PriceText() const override;
    const char* ShopName() const override { return "frutty"; }
    const char* ScreenName() const override { return "UIFrutties"; }

private:
    // A copy of the frutty's model, inert, in the cell's 3D holder.
    void PutModel(UIScrollMenuCell& cell, Frutty::Type type);
};

} // namespace game
