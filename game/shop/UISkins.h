#pragma once

#include "engine/core/Ref.h"
#include "game/data/Skin.h"
#include "game/shop/ShopScreen.h"
#include "game/shop/SkinPurchaseButton.h"
#include "game/shop/SkinsPageParams.h"

#include <vector>

namespace game {

class UIScrollMenuPage;

// The skin shop: a page of classic outfits and a page of hats, each cell
// showing the skin's picture. Choosing a skin dresses the fighter at once,
// with the camera on the fighter's head; tapping the selected one closes
// the shop. Buys as the frutty shop does.
class UISkins : public ShopScreen {
public:
    // Designer settings.
    engine::Ref<SkinPurchaseButton> purchaseButton;

    std::vector<SkinsPageParams> skinsParamList;

    void ShowMenu() override;
    void HideMenu() override;

    void InitScrollMenuParams();
    void GeneratePages();
    void GenerateCells(UIScrollMenuPage& page, const SkinsPageParams& pageParams);
    void HandlePurchaseSkinClicked();
    void HandleSkinCellClicked(Skin::Type type);
    // The fighter wears the stored selection.
    void UpdatePlayerSkin();
    // The type of the first selected cell; false when none is selected.
    bool GetSelectedType(Skin::Type& type) const;
    void SelectCellByType(Skin::Type type);

    // The page table of every opening.
    static std::vector<SkinsPageParams> PageTable();
    int AffordablePage(int coins) const override;

protected:
    int CurrentPrice() const override;
    engine::Text* PriceText() const override;
    const char* ShopName() const override { return "skin"; }
    const char* ScreenName() const override { return "UISkins"; }
};

} // namespace game
