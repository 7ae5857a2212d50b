#pragma once

#include <vector>

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UIWin;
class WinConfetti;
} // namespace game

namespace content {

// The victory screen over a dimmed scene: the praise line, three stars, the
// coins won, the experience bar with its level-up panel and confetti, and the
// pulsing claim button. Inactive until the hub shows it.
game::UIWin& BuildWinScreen(engine::World& world, engine::Transform& canvas);

// The confetti shows around the player's pedestal (world roots, each with
// five bursts and two sprays, all inactive until played). The match
// controller plays one of them, at random, when the player wins a duel.
std::vector<game::WinConfetti*> BuildWinConfetti(engine::World& world);

} // namespace content
