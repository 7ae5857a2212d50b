#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The scene's directional light: it shines along its transform's forward
// axis. With several enabled lights the renderer uses the oldest one.
class Light : public Component {
public:
    Light();
    ~Light() override;

    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;

    uint64_t CreationOrder() const { return serial_; }
    // Every enabled light on an active object, of every world, unordered.
    static const std::vector<Light*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class> friend class RenderRegistry;

    uint64_t serial_;
    int registryIndex_ = -1;
};

} // namespace engine
