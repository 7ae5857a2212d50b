#pragma once

#include "content/ui/screens/PanelKit.h"

#include <string>

namespace engine {
class Text;
class Transform;
class World;
} // namespace engine

namespace game {
class ShopScreen;
class UIFrutties;
class UISkins;
} // namespace game

namespace content {

// The two shop screens on their own canvas: a cream panel that slides up
// from below with the paged scroll menu (badge, six cells, dots, arrows),
// a close button and the green purchase button with its price and a
// bobbing coin. Every opening rebuilds the pages from the templates
// "Prefabs/UI/ShopPage", "Prefabs/UI/FruttyCell", "Prefabs/UI/SkinCell"
// and "Prefabs/UI/ShopDot".
//
// The frutty shop's cell models are drawn by a panel camera between the
// shop canvas and the canvases above it; `canvasOrder` is the shop canvas's
// sortOrder.
game::UIFrutties& BuildFruttyShop(engine::World& world, engine::Transform& canvas, int canvasOrder);
game::UISkins& BuildSkinShop(engine::World& world, engine::Transform& canvas);

// The shop canvas's sort order above the main canvas: under the pop-ups and dialogs.
inline constexpr int SHOP_SORT_OFFSET = 1;

} // namespace content
