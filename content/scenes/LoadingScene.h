#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* LOADING_SCENE = "LoadingScene";

// The first scene: the logo fills up while "MainScene" loads behind it.
void BuildLoadingScene(engine::World& world);

} // namespace content
