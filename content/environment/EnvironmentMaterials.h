#pragma once

namespace engine {
class Resources;
}

namespace content {

// Registers the sphere, background and pedestal materials of every
// environment under "Prefabs/Materials/...".
void RegisterEnvironmentMaterials(engine::Resources& resources);

} // namespace content
