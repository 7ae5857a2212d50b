#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UIPrizeBox;
} // namespace game

namespace content {

// The prize box screen: titles, the gift box, the open (watch advert),
// claim and no-thanks buttons, and the 3D stage with its own camera where
// the won frutty appears (render layer UIPrizeBox::PRIZE_LAYER, drawn over
// the interface inside the box's area). Inactive until the hub shows it.
game::UIPrizeBox& BuildPrizeBox(engine::World& world, engine::Transform& canvas);

} // namespace content
