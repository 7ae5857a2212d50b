#pragma once

#include "game/data/EnvironmentType.h"

#include <glm/glm.hpp>

#include <array>

namespace content {

// The colours of one environment, as the art direction picked them: a sky
// gradient around the arena, a background (camera clear and fog) close to the
// horizon colour, and pedestals that stand out against both.
struct EnvironmentPalette {
    game::EnvironmentType type;
    glm::vec4 skyTop;
    glm::vec4 skyHorizon;
    glm::vec4 background;
    glm::vec4 pedestalTop;
    glm::vec4 pedestalBottom;
};

inline constexpr std::array<EnvironmentPalette, 5> ENVIRONMENT_PALETTES{{
    {game::EnvironmentType::VIOLET_BLUE,
     {0.36f, 0.22f, 0.70f, 1},
     {0.45f, 0.62f, 0.98f, 1},
     {0.50f, 0.58f, 0.96f, 1},
     {0.99f, 0.80f, 0.30f, 1},
     {0.42f, 0.27f, 0.72f, 1}},
    {game::EnvironmentType::BLUE_RED,
     {0.16f, 0.38f, 0.86f, 1},
     {0.98f, 0.52f, 0.48f, 1},
     {0.96f, 0.58f, 0.55f, 1},
     {0.99f, 0.96f, 0.88f, 1},
     {0.20f, 0.36f, 0.80f, 1}},
    {game::EnvironmentType::GREEN,
     {0.20f, 0.62f, 0.45f, 1},
     {0.78f, 0.95f, 0.62f, 1},
     {0.74f, 0.92f, 0.62f, 1},
     {0.99f, 0.62f, 0.30f, 1},
     {0.18f, 0.50f, 0.36f, 1}},
    {game::EnvironmentType::WHITE_BLACK,
     {0.16f, 0.17f, 0.22f, 1},
     {0.90f, 0.91f, 0.94f, 1},
     {0.82f, 0.83f, 0.87f, 1},
     {0.98f, 0.33f, 0.38f, 1},
     {0.20f, 0.21f, 0.26f, 1}},
    {game::EnvironmentType::ORANGE_VIOLET,
     {0.50f, 0.24f, 0.66f, 1},
     {1.00f, 0.66f, 0.34f, 1},
     {0.98f, 0.64f, 0.40f, 1},
     {0.38f, 0.90f, 0.84f, 1},
     {0.52f, 0.26f, 0.64f, 1}},
}};

} // namespace content
