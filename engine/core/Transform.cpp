/*
 * Stores placement relative to the parent and derives world values on demand. Setters of world
 * values convert them through the parent and end in the local setters, which mark the subtree
 * dirty; LocalToWorld rebuilds a dirty matrix from the parent's when next asked. Rotation and
 * lossy scale are not cached: they walk up to the root on each call. SetParent also refreshes the
 * owning object's active state, which depends on the parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

glm::vec3 Transform::GetPosition() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    // Inverts the parent's full matrix, so the parent's scale counts too: under an unrotated
    // parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::GetRotation() const {
    return parent_ ? glm::normalize(parent_->GetRotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent * local, hence the inverse on the left. Under a parent yawed by 90
    // degrees, a world yaw of 120 is stored as 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->GetRotation()) * world : world);
}

glm::vec3 Transform::GetEulerAngles() const {
    return ToEuler(GetRotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::GetLossyScale() const {
    return parent_ ? parent_->GetLossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Forward() const {
    return glm::normalize(GetRotation() * glm::vec3(0, 0, 1));
}
glm::vec3 Transform::Right() const {
    return glm::normalize(GetRotation() * glm::vec3(1, 0, 0));
}
glm::vec3 Transform::Up() const {
    return glm::normalize(GetRotation() * glm::vec3(0, 1, 0));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    glm::vec3 dir = worldTarget - GetPosition();
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    dir = glm::normalize(dir);
    // An up vector almost parallel to the view direction gives no usable right axis, so +z takes
    // its place, as when looking straight up with the default up.
    glm::vec3 upAxis = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    // quatLookAtLH points +z at the target, which is our forward axis.
    SetRotation(glm::quatLookAtLH(dir, upAxis));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with no rotation, scale 2 and
        // position x = 5, local x = 1 lands at 7 in the parent's space.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    FRUTTY_ASSERT(!parent || !parent->IsChildOf(*this),
                  "a transform cannot become a child of its own descendant");
    // Read while the old parent is still attached, since all three go through it.
    glm::vec3 worldPos = GetPosition();
    glm::quat worldRot = GetRotation();
    glm::vec3 worldScale = GetLossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    MarkDirty();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides the parent's scale out and restores its sign: world scale 2 under a parent of -4
        // gives 2 / 4 * -1 = -0.5. The lower bound of 1e-6 keeps the division finite.
        glm::vec3 parentScale = parent_ ? parent_->GetLossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                      glm::sign(parentScale));
    }
    owner_.RefreshActiveInHierarchy(parent_ ? parent_->Object().ActiveInHierarchy() : true);
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->Object().Name() == childName) {
            return child;
        }
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        // A transform counts as a child of itself, so SetParent's assertion also refuses a
        // transform as its own parent.
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
    // Inverse of FromEuler (R = Ry * Rx * Rz); angles in [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // With x at 90 only yaw minus roll can be recovered: yaw 30 and roll 10 come back as yaw
        // 20 and roll 0.
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0.0f) {
            w += 360.0f;
        }
        return w >= 359.9999f ? 0.0f : w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants (a child recomputes
    // through its parent), so the walk can stop here.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

// Leaves the cached matrix and the active state alone; SetParent sees to both afterwards.
void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

} // namespace engine
