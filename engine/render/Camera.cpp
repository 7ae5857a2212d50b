/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * between world points and screen pixels with them. Both conversions share the viewport mapping
 * and the aspect ratio derived from it, so they must change together. Enabling and disabling the
 * component adds it to and removes it from the registry that Enabled() exposes.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

using Registry = RenderRegistry<Camera>;

Camera::Camera() : serial_(Registry::NextSerial()) {
}

Camera::~Camera() {
    Registry::Remove(this, registryIndex_);
}

void Camera::SetLayerDrawn(int layer, bool drawn) {
    // The layer wraps at 32, as in DrawsLayer: 33 acts on bit 1. This also keeps the shift within
    // the width of the type.
    const uint32_t bit = 1u << (layer & 31);
    cullingMask = drawn ? cullingMask | bit : cullingMask & ~bit;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat3 axes = glm::mat3_cast(t.GetRotation());
    const glm::vec3 position = t.GetPosition();
    // Camera space as GL wants it: x right, y up, looking down -z. Our world
    // keeps +x on the right of a camera that looks along +z, so the forward
    // axis is negated (a mirror; the renderer winds front faces to match).
    glm::mat4 view(1.0f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = axes[0][i];
        view[i][1] = axes[1][i];
        view[i][2] = -axes[2][i];
    }
    // The camera's position expressed along its own axes, negated so that the camera lands at the
    // origin; the third term is positive because its axis is already negated.
    view[3][0] = -glm::dot(axes[0], position);
    view[3][1] = -glm::dot(axes[1], position);
    view[3][2] = glm::dot(axes[2], position);
    return view;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Keeps the near plane above zero and the far plane beyond it; equal planes would divide by
    // zero in the projection.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const float vw = viewport.z * screenWidth;
    const float vh = viewport.w * screenHeight;
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(vh > 0.0f ? vw / vh : 1.0f) * eye;
    // In perspective, w is the distance in front of the camera, so a point level with the camera
    // would divide by zero; it is placed at the viewport's centre instead.
    const glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {viewport.x * screenWidth + (ndc.x * 0.5f + 0.5f) * vw,
            viewport.y * screenHeight + (0.5f - ndc.y * 0.5f) * vh, -eye.z};
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& screen, int screenWidth, int screenHeight) const {
    const float vw = viewport.z * screenWidth;
    const float vh = viewport.w * screenHeight;
    // Inverts the mapping of WorldToScreenPoint. On a full 800 x 600 viewport, pixel (400, 300)
    // gives (0, 0) and pixel (0, 0) gives (-1, 1).
    const glm::vec2 ndc((screen.x - viewport.x * screenWidth) / vw * 2.0f - 1.0f,
                        1.0f - (screen.y - viewport.y * screenHeight) / vh * 2.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(vh > 0.0f ? vw / vh : 1.0f) * ViewMatrix());
    // Unprojecting one point on each clip plane serves both projections: orthographic rays come
    // out parallel. The ray therefore starts on the near plane, not at the camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

void Camera::NotifyBeforeRender() {
    GetWorld().NotifyCameraRender(Object(), *this, true);
}

void Camera::NotifyAfterRender() {
    GetWorld().NotifyCameraRender(Object(), *this, false);
}

const std::vector<Camera*>& Camera::Enabled() {
    return Registry::Items();
}

void Camera::OnEnable() {
    Registry::Add(this, registryIndex_);
}

void Camera::OnDisable() {
    Registry::Remove(this, registryIndex_);
}

} // namespace engine
