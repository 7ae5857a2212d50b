#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
class World;
} // namespace engine

namespace content {

// The game's sound effects, each synthesised from its recipe the first time
// it is used and registered as "Sounds/<name>".
inline constexpr std::array<std::string_view, 15> SOUND_NAMES = {
    "coin",  "coins", "open_fence", "running",    "swing",  "slide_in", "slide_out", "star1",
    "star2", "star3", "explosion",  "explosion2", "splash", "splash2",  "splash3"};

// The samples of one effect (44.1 kHz mono); empty for an unknown name.
std::vector<float> SynthesiseSound(std::string_view name);

// Registers every effect, synthesised on first use, or read back from
// `cacheDirectory` where this build made it before (empty: nothing is kept).
void RegisterSounds(engine::Resources& resources, const std::string& cacheDirectory);

// The sound player with its three outputs; kept across scene loads by the
// player itself.
void BuildSoundPlayer(engine::World& world);

} // namespace content
