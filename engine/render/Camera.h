#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Renders the objects of the layers in its mask, looking along its
// transform's forward axis (+z) with +y up and +x to the right of the picture.
class Camera : public Component {
public:
    enum class ClearMode {
        SOLID_COLOR, // colour and depth
        DEPTH_ONLY,  // draws over what earlier cameras drew
        NOTHING,
    };
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction; // unit length
    };

    Camera();
    ~Camera() override;

    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearMode clearMode = ClearMode::SOLID_COLOR;
    // Bit n set: draws objects on render layer n (0..31).
    uint32_t cullingMask = 0xFFFFFFFFu;
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in increasing depth; equal depths in creation order.
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the visible height in world units
    // Part of the screen drawn into, as fractions: x, y from the top left, width, height.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    // Drawn after the UI canvases instead of before them: 3D objects shown
    // inside panels. Pair it with DEPTH_ONLY and a mask of their layer.
    bool drawOverUi = false;
    // With drawOverUi: drawn once the canvases of sortOrder up to this one
    // are drawn, under those of higher orders (pop-ups and dialogs of their
    // own canvases then cover the objects). The default is over every canvas.
    int overlaySortOrder = MAX_SORT_ORDER;
    static constexpr int MAX_SORT_ORDER = 0x7fffffff;

    bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    void SetLayerDrawn(int layer, bool drawn);

    glm::mat4 ViewMatrix() const;
    // `aspect` is width / height of the viewport.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A world point in screen pixels (origin top left) for a screen of the
    // given size; z is the distance in front of the camera (negative: behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
    // The ray from the camera through a screen pixel (origin top left).
    Ray ScreenPointToRay(const glm::vec2& screen, int screenWidth, int screenHeight) const;

    // Runs OnBeforeCameraRender / OnAfterCameraRender on the active components
    // of this camera's object; called by the renderer around this camera's pass.
    void NotifyBeforeRender();
    void NotifyAfterRender();

    uint64_t CreationOrder() const { return serial_; }
    // Every enabled camera on an active object, of every world, unordered.
    static const std::vector<Camera*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class> friend class RenderRegistry;

    uint64_t serial_;
    int registryIndex_ = -1;
};

} // namespace engine
