#pragma once

#include "game/data/Skin.h"

#include <memory>

namespace engine {
class Resources;
class Sprite;
} // namespace engine

namespace content {

// Registers the skin shop's picture of every skin under
// "Prefabs/Skins/Sprites/<TYPE>": a widget that fills its cell with the
// skin's picture, painted once from the 3D shapes (a bust in the outfit's
// shirt for the classic skins, the hat itself for the hat skins). Paths
// already registered are left as they are.
void RegisterSkinPictures(engine::Resources& resources);

// The picture of one skin, painted on the first call. Safe to call from one
// thread while no other paints.
std::shared_ptr<const engine::Sprite> SkinPicture(game::Skin::Type type);

} // namespace content
