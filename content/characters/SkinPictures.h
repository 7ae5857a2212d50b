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
// skin's picture, painted once, when first shown, from the 3D shapes (a bust in the outfit's
// shirt for the classic skins, the hat itself for the hat skins). Paths
// already registered are left as they are.
void RegisterSkinPictures(engine::Resources& resources);

// The picture of one skin, made on the first call and painted when first
// shown (or when its pixels are asked for). Safe to call from one thread
// while no other makes one.
std::shared_ptr<const engine::Sprite> SkinPicture(game::Skin::Type type);

} // namespace content
