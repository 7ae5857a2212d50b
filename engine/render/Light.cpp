/*
 * Keeps the shared list of enabled lights current: enabling a light adds it to the registry, and
 * disabling or destroying it takes it out.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

using Registry = RenderRegistry<Light>;

Light::Light() : serial_(Registry::NextSerial()) {
}

Light::~Light() {
    Registry::Remove(this, registryIndex_);
}

const std::vector<Light*>& Light::Enabled() {
    return Registry::Items();
}

void Light::OnEnable() {
    Registry::Add(this, registryIndex_);
}

void Light::OnDisable() {
    Registry::Remove(this, registryIndex_);
}

} // namespace engine
