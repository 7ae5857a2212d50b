#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

namespace content {

// Registers the game's scenes, object templates and materials with the engine.
void RegisterGameContent(engine::Engine& engine);

// Opens the first scene of the game (the loading scene).
void Boot(engine::Engine& engine);

// Adds the frame-time overlay, kept across scene loads.
void AddFpsOverlay(engine::Engine& engine);

// Adds the built-in player (kept across scene loads); its habits follow
// `seed`, and so does its skill (0 clumsy .. 1 sharp) unless `skill` is given.
void AddAutoPlayer(engine::Engine& engine, uint64_t seed, std::optional<float> skill = std::nullopt);

} // namespace content
