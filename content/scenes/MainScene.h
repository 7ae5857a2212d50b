#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* MAIN_SCENE = "MainScene";

// The arena every level is played in: sky sphere, two pedestals, the camera,
// and the game's controllers.
void BuildMainScene(engine::World& world);

} // namespace content
