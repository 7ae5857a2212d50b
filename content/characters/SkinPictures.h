#pragma once

namespace engine {
class Resources;
}

namespace content {

// Registers the skin shop's picture of every skin under
// "Prefabs/Skins/Sprites/<TYPE>": a widget that fills its cell with the
// skin's picture, painted once from the 3D shapes (a bust in the outfit's
// shirt for the classic skins, the hat itself for the hat skins). Paths
// already registered are left as they are.
void RegisterSkinPictures(engine::Resources& resources);

} // namespace content
