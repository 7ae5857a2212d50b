#pragma once

#include "game/data/Frutty.h"

#include <memory>

namespace engine {
class Mesh;
}

namespace content {

// The body of a frutty (fruit or vegetable, with its stem and leaves) as one
// vertex-coloured mesh, centred on the origin with its top along +y and the
// side that carries the face towards +z. Built on first use and shared.
std::shared_ptr<engine::Mesh> FruttyMesh(game::Frutty::Type type);

} // namespace content
