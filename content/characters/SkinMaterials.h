#pragma once

#include "game/data/Skin.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class Resources;
}

namespace content {

// The outfit colour of each skin, in Skin::Type order. Classic skins are
// plain bright shirts; each hat skin comes with a shirt that suits its hat.
struct SkinLook {
    game::Skin::Type type;
    glm::vec4 shirt;
};

inline constexpr std::array<SkinLook, 12> SKIN_LOOKS{{
    {game::Skin::Type::CLASSIC1, {0.93f, 0.30f, 0.30f, 1}}, // red
    {game::Skin::Type::CLASSIC2, {0.25f, 0.55f, 0.95f, 1}}, // blue
    {game::Skin::Type::CLASSIC3, {0.30f, 0.78f, 0.40f, 1}}, // green
    {game::Skin::Type::CLASSIC4, {1.00f, 0.80f, 0.20f, 1}}, // yellow
    {game::Skin::Type::CLASSIC5, {0.62f, 0.38f, 0.90f, 1}}, // purple
    {game::Skin::Type::CLASSIC6, {1.00f, 0.55f, 0.20f, 1}}, // orange
    {game::Skin::Type::HAT1, {0.96f, 0.96f, 0.98f, 1}},     // white tee under the red cap
    {game::Skin::Type::HAT2, {0.20f, 0.22f, 0.36f, 1}},     // navy suit under the top hat
    {game::Skin::Type::HAT3, {0.85f, 0.45f, 0.40f, 1}},     // ranch red
    {game::Skin::Type::HAT4, {0.35f, 0.85f, 0.90f, 1}},     // party turquoise
    {game::Skin::Type::HAT5, {0.75f, 0.15f, 0.35f, 1}},     // royal crimson
    {game::Skin::Type::HAT6, {0.40f, 0.62f, 0.30f, 1}},     // forest green
}};

// Registers the body material of every skin under "Prefabs/Skins/<TYPE>".
void RegisterSkinMaterials(engine::Resources& resources);

} // namespace content
