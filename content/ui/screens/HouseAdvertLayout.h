#pragma once

namespace engine {
class World;
} // namespace engine

namespace content {

// Render layer of the house advert's 3D models; the main camera leaves it out.
inline constexpr int ADVERT_LAYER = 13;

// The house advert (game::UIHouseAdvert) on a canvas of its own above every
// other: a bright backdrop, the game's title, a card on which some of its
// frutties and hats turn (a 3D stage seen through the card, drawn over the
// interface), the AD badge, the close button with its countdown, the reward
// bar of rewarded adverts and the footer of interstitials. Kept across loads
// by its component; hidden until an advert is shown.
void BuildHouseAdvert(engine::World& world);

} // namespace content
