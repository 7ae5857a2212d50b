#include "content/ui/screens/ShopLayout.h"

#include "content/characters/SkinPictures.h"
#include "content/ui/screens/ScreenStyle.h"
#include "content/ui/screens/ScreenTemplates.h"
#include "content/ui/screens/ShopArt.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PanelAnchor.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/fx/RubyRotation.h"
#include "game/fx/UIMover.h"
#include "game/fx/YoYoButton.h"
#include "game/match/DisableFog.h"
#include "game/shop/Dot.h"
#include "game/shop/FruttyPurchaseButton.h"
#include "game/shop/SkinPurchaseButton.h"
#include "game/shop/UIDotsWrapper.h"
#include "game/shop/UIFrutties.h"
#include "game/shop/UIFruttyMenuCell.h"
#include "game/shop/UIScrollMenu.h"
#include "game/shop/UIScrollMenuCell.h"
#include "game/shop/UIScrollMenuPage.h"
#include "game/shop/UISkinMenuCell.h"
#include "game/shop/UISkins.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Transform;

// The panel, in canvas units: anchored to the top of the screen, it rests
// below the screen and slides up to ShopScreen::SHOWN_Y.
constexpr glm::vec2 PANEL{1080, 1120};
// The panel's pivot is its top edge, so this puts that edge 1960 units under the canvas's top; on
// a canvas taller than that, a strip of the resting panel would show.
constexpr float PANEL_REST_Y = -1960.0f;
constexpr glm::vec2 VIEW{1000, 730}; // the scroll view: one page
constexpr float VIEW_TOP = -36.0f;   // from the panel's top
// Three columns take 3 * 296 + 2 * 22 = 932 of the view's 1000 units. Two rows take 2 * 262 + 24 =
// 548 of the 612 left under the badge, so a third row would not fit. Check both sums when changing
// a cell, a gap or the view.
constexpr glm::vec2 CELL{296, 262};
constexpr glm::vec2 CELL_GAP{22, 24};
constexpr float BADGE_HEIGHT = 118.0f;
// Measured from the panel's top, like BUTTON_Y. The view ends at -36 - 730 = -766, so a row of
// dots 40 high centred on -800 clears it by 14 units, and the purchase button's box, 170 high
// around -935, starts at -850.
constexpr float DOTS_Y = -800.0f;
constexpr float BUTTON_Y = -935.0f;

// The cell models' stage, far below the arena (the aim meter's and the
// prize box's are above it); one world unit per 100 canvas units.
constexpr glm::vec3 STAGE_POSITION{0, -1200.0f, 0};
// Passed to the panel camera, it makes the 1000 by 730 view cover 10 by 7.3 units of the stage.
// MODEL_SIZE is chosen against that, so the two change together.
constexpr float STAGE_SCALE = 0.01f;
constexpr float MODEL_SIZE = 4.2f; // a frutty's scale on the stage

constexpr const char* PAGE_PATH = "Prefabs/UI/ShopPage";
constexpr const char* FRUTTY_CELL_PATH = "Prefabs/UI/FruttyCell";
constexpr const char* SKIN_CELL_PATH = "Prefabs/UI/SkinCell";
constexpr const char* DOT_PATH = "Prefabs/UI/ShopDot";

constexpr glm::vec4 BADGE_TOP{1.0f, 0.55f, 0.62f, 1};
constexpr glm::vec4 BADGE_BOTTOM{0.9f, 0.22f, 0.42f, 1};

// Registers the builder on the first request for a path and afterwards only loads. A later call
// with another builder for the same path has no effect, so a path must stand for one builder; this
// lets both shops ask for the page and dot templates in either order.
engine::SceneObject* Template(const char* path, engine::ObjectBuilder builder) {
    engine::Resources& resources = engine::Engine::Current().resources;
    if (!resources.HasTemplate(path)) {
        resources.RegisterTemplate(path, std::move(builder));
    }
    return resources.LoadTemplate(path);
}

void BuildPage(SceneObject& root) {
    engine::World& world = root.GetWorld();
    root.Add<engine::RectTransform>().sizeDelta = VIEW;
    auto& page = root.Add<game::UIScrollMenuPage>();
    Transform& t = root.GetTransform();
    ImageDef ribbon = GradientLook(BADGE_TOP, BADGE_BOTTOM, 40);
    ribbon.dropShadow = true;
    engine::Image& badge = AddImage(
        world, t, "Badge",
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -58}, .size = {460, 96}}, ribbon);
    page.badge = &badge;
    // The text starts empty and hangs under the ribbon, so it moves and hides with it. Both are
    // stored in the page component, which is how later code reaches them.
    page.badgeText = &AddTitle(world, badge.Object().GetTransform(), "BadgeText", FULL_RECT, "", 64.0f,
                               {0.5f, 0.06f, 0.2f, 1});
    // Stretched anchors make the size a difference from the parent: 730 - 118 = 612 high. With a
    // centred pivot, the shift down by half the badge height (59) keeps the bottom edge on the
    // page's and takes the whole 118 off the top.
    SceneObject& cells = AddRect(world, t, "Content",
                                 {.anchorMin = {0, 0},
                                  .anchorMax = {1, 1},
                                  .position = {0, -BADGE_HEIGHT * 0.5f},
                                  .size = {0, -BADGE_HEIGHT}});
    auto& grid = cells.Add<engine::GridLayout>();
    grid.cellSize = CELL;
    grid.spacing = CELL_GAP;
    grid.columns = 3;
    grid.alignment = engine::GridLayout::Alignment::MIDDLE_CENTER;
    page.content = &cells;
}

// What both kinds of cell have: the tile (image and button) and its looks.
game::UIScrollMenuCell& BuildCell(SceneObject& root) {
    root.Add<engine::RectTransform>().sizeDelta = CELL;
    auto& tile = root.Add<engine::Image>();
    tile.shape = engine::Image::Shape::ROUNDED_RECT;
    tile.cornerRadius = 40.0f;
    tile.dropShadow = true;
    tile.shadowOffset = {0, -8};
    tile.sprite = ShopArt::CellSprite(ShopArt::Cell::UNLOCKED);
    root.Add<engine::Button>().pressedTint = {0.9f, 0.9f, 0.9f, 1};
    auto& cell = root.Add<game::UIScrollMenuCell>();
    // ShopArt paints its pictures once per run, so the cells share these three sprites instead of
    // each holding its own.
    cell.lockedSprite = ShopArt::CellSprite(ShopArt::Cell::LOCKED);
    cell.unlockedSprite = ShopArt::CellSprite(ShopArt::Cell::UNLOCKED);
    cell.selectedSprite = ShopArt::CellSprite(ShopArt::Cell::SELECTED);
    return cell;
}

// BuildCell has to come first: it adds the Button that is fetched below without a null check, and
// the cell component whose wrapper fields are filled in at the end.
void BuildFruttyCell(SceneObject& root) {
    engine::World& world = root.GetWorld();
    game::UIScrollMenuCell& cell = BuildCell(root);
    auto& frutty = root.Add<game::UIFruttyMenuCell>();
    // The click handler keeps a Ref instead of a plain pointer and tests it on each click, so a
    // click finding it empty does nothing. The other handlers here follow the same pattern.
    engine::Ref<game::UIFruttyMenuCell> target = &frutty;
    root.Get<engine::Button>()->onClick.Add([target] {
        if (target) {
            target->OnClick();
        }
    });
    // Two nested wrappers keep layout and model apart: the outer one fills the tile, while the
    // inner one, a point without size, carries the scale, the turn and the rotation component.
    // Scaling the outer one instead would drag the layout along.
    SceneObject& holder = AddRect(world, root.GetTransform(), "ObjectWrapper3D", FULL_RECT);
    SceneObject& inner = AddRect(world, holder.GetTransform(), "ObjectWrapper3DInner", {.size = {0, 0}});
    inner.Add<engine::PanelAnchor>(); // the shop tells it its view
    inner.GetTransform().SetLocalScale(glm::vec3(MODEL_SIZE));
    inner.GetTransform().SetLocalEulerAngles({-8, 180, 0}); // the face towards the camera
    inner.Add<game::RubyRotation>().RotationSpeedAndSide = 1.2f;
    inner.SetLayer(engine::PanelCamera::INTERFACE_LAYER);
    cell.objectWrapper3D = &holder;
    cell.objectWrapper3DInner = &inner;
}

// The returned cell is not needed here, because skin cells have no 3D wrappers to fill in; they
// use neither the stage nor the panel camera.
void BuildSkinCell(SceneObject& root) {
    BuildCell(root);
    auto& skin = root.Add<game::UISkinMenuCell>();
    engine::Ref<game::UISkinMenuCell> target = &skin;
    root.Get<engine::Button>()->onClick.Add([target] {
        if (target) {
            target->OnClick();
        }
    });
}

// A dot starts unlit and carries both pictures, so its Dot component can change the look without
// asking ShopArt again.
void BuildDot(SceneObject& root) {
    root.Add<engine::RectTransform>().sizeDelta = {40, 40};
    root.Add<engine::Image>().sprite = ShopArt::DotSprite(false);
    auto& dot = root.Add<game::Dot>();
    dot.active = ShopArt::DotSprite(true);
    dot.inactive = ShopArt::DotSprite(false);
}

// Pointers into the panel just built, owned by the scene and not by this struct. The builders use
// them to attach what differs between the shops; the skin shop has no use for the view.
struct PanelParts {
    engine::RectTransform* view;
    engine::Button* purchase;
    engine::Text* price;
};

// `side` must be -1 or 1, as it mirrors the position, the mark's nudge and its turn. The centres
// land at x = -498 and 498, almost on the edges of the 1000 wide view, and at y = -36 - 420 =
// -456.
engine::Button& Arrow(engine::World& world, Transform& panel, float side, std::function<void()> onClick) {
    engine::Button& arrow = AddRoundButton(world, panel, side < 0 ? "LeftArrow" : "RightArrow",
                                           {.anchorMin = {0.5f, 1},
                                            .anchorMax = {0.5f, 1},
                                            .position = {side * 498, VIEW_TOP - 420},
                                            .size = {84, 84}},
                                           ORANGE_BUTTON, std::move(onClick));
    // One picture serves both arrows: it is turned by -90 degrees for the right and 90 for the
    // left, and shifted 3 units outwards to look centred in its round button.
    AddImage(world, arrow.Object().GetTransform(), "Mark", {.position = {side * 3, 0}, .size = {40, 40}},
             {.sprite = PlayMarkSprite(), .preserveAspect = true})
        .Object()
        .GetTransform()
        .SetLocalEulerAngles({0, 0, -90 * side});
    return arrow;
}

// The panel shared by both shops, wired into `shop`.
PanelParts BuildPanel(engine::World& world, SceneObject& root, game::ShopScreen& shop, const char* cellPath,
                      engine::ObjectBuilder cellBuilder) {
    SceneObject& wrapper = AddRect(world, root.GetTransform(), "MenuWrapper",
                                   {.anchorMin = {0.5f, 1},
                                    .anchorMax = {0.5f, 1},
                                    .pivot = {0.5f, 1},
                                    .position = {0, PANEL_REST_Y},
                                    .size = PANEL});
    shop.menuWrapper = wrapper.Get<engine::RectTransform>();
    Transform& w = wrapper.GetTransform();
    ImageDef card = GradientLook(CARD_TOP, CARD_BOTTOM, 70);
    card.raycastTarget = true; // taps on the panel stay on it
    // No drop shadow: under the whole panel it costs a software rasteriser
    // more than the rest of the shop (about 8 ms a frame at 1080x1920).
    AddImage(world, w, "Card", FULL_RECT, card);

    // The scroll view: one page wide, clipped; pages in a row inside its content.
    SceneObject& view = AddImage(world, w, "ScrollMenu",
                                 {.anchorMin = {0.5f, 1},
                                  .anchorMax = {0.5f, 1},
                                  .pivot = {0.5f, 1},
                                  .position = {0, VIEW_TOP},
                                  .size = VIEW},
                                 {.color = {1, 1, 1, 0}, .raycastTarget = true})
                            .Object();
    view.Add<engine::RectMask>();
    SceneObject& content = AddRect(world, view.GetTransform(), "Content",
                                   {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = VIEW});
    auto& row = content.Add<engine::GridLayout>();
    row.cellSize = VIEW;
    auto& scroll = view.Add<engine::ScrollView>();
    scroll.content = content.Get<engine::RectTransform>();
    scroll.horizontal = true;
    scroll.vertical = false;
    auto& menu = view.Add<game::UIScrollMenu>();
    menu.content = content.Get<engine::RectTransform>();
    menu.nextPageSwipeTreshold = 0.2f;
    shop.scrollMenu = &menu;

    SceneObject& dots =
        AddRect(world, w, "Dots",
                {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, DOTS_Y}, .size = {0, 40}});
    auto& dotRow = dots.Add<engine::GridLayout>();
    dotRow.cellSize = {40, 40};
    dotRow.spacing = {16, 0};
    dotRow.alignment = engine::GridLayout::Alignment::MIDDLE_CENTER;
    auto& dotsWrapper = dots.Add<game::UIDotsWrapper>();
    dotsWrapper.additionalWidth = 56.0f;
    menu.uiDotsWrapper = &dotsWrapper;
    menu.dot = Template(DOT_PATH, BuildDot);

    engine::Ref<game::UIScrollMenu> pager = &menu;
    menu.leftArrow = &Arrow(world, w, -1, [pager] {
                          if (pager) {
                              pager->ScrollLeft();
                          }
                      }).Object();
    menu.rightArrow = &Arrow(world, w, 1, [pager] {
                           if (pager) {
                               pager->ScrollRight();
                           }
                       }).Object();

    engine::Ref<game::ShopScreen> target = &shop;
    engine::Button& close =
        AddRoundButton(world, w, "CloseButton",
                       {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-90, 10}, .size = {120, 120}},
                       RED_BUTTON, [target] {
                           if (target) {
                               target->HideMenu();
                           }
                       });
    AddText(world, close.Object().GetTransform(), "X", FULL_RECT,
            {.text = "X",
             .fontSize = 70,
             .color = {1, 1, 1, 1},
             .outlineWidth = 5,
             .outlineColor = RED_BUTTON.outline});

    // The purchase button: the coin bobs beside the price.
    SceneObject& buy = AddRect(
        world, w, "PurchaseButtonWrapper",
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, BUTTON_Y}, .size = {560, 170}});
    buy.Add<engine::CanvasGroup>();
    engine::Button& button = AddPanelButton(world, buy.GetTransform(), "PurchaseButton", {.size = {540, 160}},
                                            "", GREEN_BUTTON, nullptr);
    button.Object().Add<game::YoYoButton>();
    Transform& face = button.Object().GetTransform();
    engine::Image& coin = AddImage(world, face, "Coin", {.position = {-150, 12}, .size = {104, 104}},
                                   {.sprite = CoinSprite(), .preserveAspect = true});
    auto& bob = coin.Object().Add<game::UIMover>();
    bob.moveY = true;
    bob.moveTo = {-150, 26};
    bob.time = 0.45f;
    engine::Text& price = AddText(world, face, "Price", {.position = {50, 10}, .size = {300, 130}},
                                  {.text = "100",
                                   .fontSize = 96,
                                   .color = {1, 1, 1, 1},
                                   .outlineWidth = 7,
                                   .outlineColor = GREEN_BUTTON.outline,
                                   .shadowColor = {0, 0, 0, 0.25f}});
    shop.purchaseButtonWrapper = &buy;

    shop.scrollPage = Template(PAGE_PATH, BuildPage);
    shop.scrollMenuCell = Template(cellPath, std::move(cellBuilder));
    shop.confettiExplosion = PopupConfettiTemplate();
    AddKeyboardNavigation(root, &button);
    return {view.Get<engine::RectTransform>(), &button, &price};
}

} // namespace

game::UIFrutties& BuildFruttyShop(engine::World& world, Transform& canvas, int canvasOrder) {
    SceneObject& root = AddRect(world, canvas, "UIFrutties", FULL_RECT);
    auto& shop = root.Add<game::UIFrutties>();
    const PanelParts parts = BuildPanel(world, root, shop, FRUTTY_CELL_PATH, BuildFruttyCell);
    auto& purchase = parts.purchase->Object().Add<game::FruttyPurchaseButton>();
    purchase.price = parts.price;
    engine::Ref<game::FruttyPurchaseButton> target = &purchase;
    // Added after BuildPanel because the handler needs the purchase component, which sits on the
    // button that BuildPanel made.
    parts.purchase->onClick.Add([target] {
        if (target) {
            target->OnClick();
        }
    });
    shop.purchaseButton = &purchase;

    // The camera of the cell models, looking at their stage through the scroll view.
    SceneObject& eye = world.Create("CellCamera", &root.GetTransform());
    eye.GetTransform().SetLocalPosition(STAGE_POSITION);
    auto& camera = eye.Add<engine::Camera>();
    camera.orthographic = true;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 20.0f;
    auto& fit = eye.Add<engine::PanelCamera>();
    // The camera is fitted to the scroll view, not to the whole panel, so models are drawn only
    // where pages show. As a child of the root, it is switched off together with the shop.
    fit.panel = parts.view;
    fit.overUi = true;
    fit.overCanvasOrder = canvasOrder;
    fit.worldUnitsPerCanvasUnit = STAGE_SCALE;
    eye.Add<game::DisableFog>();
    shop.cellView = &fit;
    // Switched off last, when the panel, purchase button and camera are all wired, so whoever
    // opens the shop only has to activate a complete tree.
    root.SetActive(false);
    return shop;
}

game::UISkins& BuildSkinShop(engine::World& world, Transform& canvas) {
    // Registered here rather than with the templates that the loading scene
    // prepares (a frame each): a picture is painted when a cell first shows
    // it, so a player pays only for the skins owned.
    RegisterSkinPictures(engine::Engine::Current().resources);
    SceneObject& root = AddRect(world, canvas, "UISkins", FULL_RECT);
    auto& shop = root.Add<game::UISkins>();
    const PanelParts parts = BuildPanel(world, root, shop, SKIN_CELL_PATH, BuildSkinCell);
    auto& purchase = parts.purchase->Object().Add<game::SkinPurchaseButton>();
    purchase.price = parts.price;
    engine::Ref<game::SkinPurchaseButton> target = &purchase;
    parts.purchase->onClick.Add([target] {
        if (target) {
            target->OnClick();
        }
    });
    shop.purchaseButton = &purchase;
    // No camera is made for this shop, since its cells hold no models; otherwise the wiring
    // matches the frutty shop's.
    root.SetActive(false);
    return shop;
}

} // namespace content
