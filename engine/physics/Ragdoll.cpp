/*
 * Gives each listed bone a physics body and switches the set between following the bones and
 * driving them. Activation creates the bodies; death saves the local bone poses, makes the bodies
 * dynamic and joins them, after which each update writes the bodies back to the bones. Revival
 * undoes this in turn: joints go, saved poses return, bodies stop being dynamic. The dead state is
 * kept apart from activation, so it can be set while no bodies exist and is applied once they do.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

// The shortest turn that takes unit vector `from` onto unit vector `to`.
glm::quat ShortestTurn(const glm::vec3& from, const glm::vec3& to) {
    float d = glm::dot(from, to);
    // For opposite vectors the cross product vanishes and gives no axis, so any perpendicular one
    // serves for the half turn. The side vector is chosen away from `from`, which keeps its own
    // cross product from vanishing too.
    if (d < -0.999999f) {
        glm::vec3 side = std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(from, side)));
    }
    glm::vec3 c = glm::cross(from, to);
    // Adding 1 to the cosine halves the angle once normalized: for a right angle d is 0 and c has
    // length 1, giving 0.707 and 0.707, the cosine and sine of 45 degrees.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

} // namespace

PhysicsWorld* Ragdoll::Physics() const {
    // The raw pointer outlives a destroyed world, so it is handed out only while the lifetime
    // watch says the world exists.
    return physicsLife_.Alive() ? physics_ : nullptr;
}

void Ragdoll::OnCreate() {
    if (!bones.empty()) {
        CaptureBindPose();
    }
}

void Ragdoll::OnEnable() {
    Activate();
}

void Ragdoll::OnDisable() {
    Deactivate();
}

Ragdoll::~Ragdoll() {
    Deactivate();
}

void Ragdoll::CaptureBindPose() {
    bind_.assign(bones.size(), BindPose{});
    for (size_t i = 0; i < bones.size(); ++i) {
        int p = bones[i].parent;
        SceneObject* bone = bones[i].bone.Get();
        SceneObject* parent = p >= 0 && p < static_cast<int>(bones.size()) ? bones[p].bone.Get() : nullptr;
        // Roots and missing bones keep the default entry, so indices still match those of bones.
        if (!bone || !parent) {
            continue;
        }
        const Transform& pt = parent->GetTransform();
        const Transform& bt = bone->GetTransform();
        glm::quat toParent = glm::inverse(pt.GetRotation());
        // The distance is turned into the parent's axes but not divided by its scale. It stays in
        // world units, like the part offsets that CreateJoints subtracts from it.
        bind_[i].position = toParent * (bt.GetPosition() - pt.GetPosition());
        bind_[i].rotation = toParent * bt.GetRotation();
    }
}

void Ragdoll::Activate() {
    if (IsActive() || bones.empty()) {
        return;
    }
    PhysicsWorld* physics = PhysicsWorld::CurrentFor("ragdolls", Object());
    if (!physics) {
        return;
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        FRUTTY_ASSERT(
            bones[i].parent < static_cast<int>(i),
            "list each ragdoll bone after its parent (parent index below its own, -1 for the root)");
    }
    // Covers bones that were filled in after OnCreate, when no pose of matching length has been
    // captured yet.
    if (bind_.size() != bones.size()) {
        CaptureBindPose();
    }
    physics_ = physics;
    physicsLife_ = physics->GetLifetime();
    parts_.assign(bones.size(), Part{});
    for (size_t i = 0; i < bones.size(); ++i) {
        SceneObject* bone = bones[i].bone.Get();
        if (!bone) {
            Log::Write("physics: ragdoll on '" + Object().Name() + "' has no bone at index " +
                       std::to_string(i) + "; it gets no body");
            continue;
        }
        glm::vec3 scale = bone->GetTransform().GetLossyScale();
        // The centre is given in the bone's local units, the body needs world units: a centre of
        // 0.5 along y at scale 2 gives an offset of 1.
        parts_[i].offset = bones[i].center * scale;
        parts_[i].body = physics->AddPartBody(*bone, bones[i].shape, scale, parts_[i].offset, bones[i].mass);
    }
    // A ragdoll that died while inactive, or was disabled while dead, goes limp as soon as it has
    // bodies again.
    if (dead_) {
        ApplyState();
    }
}

void Ragdoll::Deactivate() {
    if (!IsActive()) {
        return;
    }
    if (PhysicsWorld* physics = Physics()) {
        // Joints refer to the bodies at both ends, so they must go first. If the world is already
        // gone it took its records along, and only the part list is cleared.
        RemoveJoints();
        for (Part& part : parts_) {
            if (part.body) {
                physics->RemoveBody(part.body);
            }
        }
    }
    parts_.clear();
}

void Ragdoll::SetDead() {
    if (dead_) {
        return;
    }
    dead_ = true;
    if (IsActive() && Physics()) {
        ApplyState();
    }
}

void Ragdoll::Push(const glm::vec3& velocity) {
    PhysicsWorld* physics = dead_ && IsActive() ? Physics() : nullptr;
    if (!physics) {
        return;
    }
    // The same change is added to each body, so their motion relative to one another is kept: a
    // part falling at (0, -2, 0) pushed by (3, 0, 0) moves on at (3, -2, 0).
    for (Part& part : parts_) {
        if (part.body) {
            physics->SetLinearVelocity(part.body, physics->LinearVelocity(part.body) + velocity);
        }
    }
}

void Ragdoll::SetAlive() {
    if (!dead_) {
        return;
    }
    dead_ = false;
    PhysicsWorld* physics = IsActive() ? Physics() : nullptr;
    if (physics) {
        // Joints are released before the bones jump back, and the bodies stop being dynamic last,
        // when the bones already stand in their saved pose.
        RemoveJoints();
    }
    if (displaced_) {
        RestoreLocalPoses();
        displaced_ = false;
    }
    if (physics) {
        for (Part& part : parts_) {
            if (part.body) {
                physics->SetPartDynamic(part.body, false);
            }
        }
    }
}

// Dead and active: the bodies take over the bones.
void Ragdoll::ApplyState() {
    // Callers make sure that the world exists. The poses must be saved before the bodies turn
    // dynamic and start to move the bones.
    PhysicsWorld* physics = Physics();
    if (!displaced_) {
        SaveLocalPoses();
    }
    for (Part& part : parts_) {
        if (part.body) {
            physics->SetPartDynamic(part.body, true);
        }
    }
    CreateJoints();
    displaced_ = true;
}

void Ragdoll::CreateJoints() {
    PhysicsWorld* physics = Physics();
    for (size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& bone = bones[i];
        int p = bone.parent;
        // A joint needs a body at both ends, so roots and bones beside a missing one get none. A
        // part that already has its joint is passed over, so no pair is joined twice.
        if (p < 0 || !parts_[i].body || !parts_[p].body || parts_[i].joint) {
            continue;
        }
        // Bullet turns a hinge about its frame's z and twists a cone about its x.
        glm::vec3 basis = bone.joint == JointKind::HINGE ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        float length = glm::length(bone.jointAxis);
        // An axis too short to normalize falls back to the bone's y instead of dividing by zero.
        glm::vec3 axis = length > 1e-6f ? bone.jointAxis / length : glm::vec3(0, 1, 0);
        glm::quat turn = ShortestTurn(basis, axis);
        // The joint sits at the bone's origin; in the parent, where the bind pose had that origin.
        glm::vec3 childPosition = -parts_[i].offset;
        // Frames start at the body centre, hence the subtraction: with the bone 1 above its
        // parent's origin and a parent offset of 0.5, the joint lies 0.5 above the parent's
        // centre.
        glm::vec3 parentPosition = bind_[i].position - parts_[p].offset;
        // With the bind rotation included, both frames coincide in the bind pose. Limits thus
        // count from that pose, whatever pose the bones hold at death.
        glm::quat parentRotation = bind_[i].rotation * turn;
        parts_[i].joint = physics->AddJoint(parts_[p].body, parts_[i].body, bone.joint, parentPosition,
                                            parentRotation, childPosition, turn, bone.limits);
    }
}

void Ragdoll::RemoveJoints() {
    PhysicsWorld* physics = Physics();
    for (Part& part : parts_) {
        if (part.joint) {
            if (physics) {
                physics->RemoveJoint(part.joint);
            }
            part.joint = nullptr;
        }
    }
}

void Ragdoll::SaveLocalPoses() {
    // Both lengths are checked because bones may have changed since the parts were made.
    for (size_t i = 0; i < parts_.size() && i < bones.size(); ++i) {
        if (SceneObject* bone = bones[i].bone.Get()) {
            parts_[i].savedLocalPosition = bone->GetTransform().GetLocalPosition();
            parts_[i].savedLocalRotation = bone->GetTransform().GetLocalRotation();
        }
    }
}

void Ragdoll::RestoreLocalPoses() {
    for (size_t i = 0; i < parts_.size() && i < bones.size(); ++i) {
        if (SceneObject* bone = bones[i].bone.Get()) {
            bone->GetTransform().SetLocalPosition(parts_[i].savedLocalPosition);
            bone->GetTransform().SetLocalRotation(parts_[i].savedLocalRotation);
        }
    }
}

void Ragdoll::OnAfterUpdate() {
    PhysicsWorld* physics = Physics();
    if (!dead_ || !physics) {
        return;
    }
    // Parts run in bone order, parents first, so moving a parent bone cannot drag along a child
    // that was already placed.
    for (Part& part : parts_) {
        if (part.body) {
            physics->WritePartToBone(part.body);
        }
    }
}

glm::vec3 Ragdoll::BodyPosition(int index) const {
    FRUTTY_ASSERT(index >= 0 && index < static_cast<int>(bones.size()),
                  "BodyPosition takes an index into bones");
    PhysicsWorld* physics = Physics();
    if (physics && index < static_cast<int>(parts_.size()) && parts_[index].body) {
        glm::vec3 position;
        glm::quat rotation;
        physics->ObjectPose(parts_[index].body, position, rotation);
        // ObjectPose yields the bone's pose, so the offset is turned into world axes and added to
        // reach the body centre.
        return position + rotation * parts_[index].offset;
    }
    SceneObject* bone = bones[index].bone.Get();
    if (!bone) {
        return glm::vec3(0.0f);
    }
    const Transform& t = bone->GetTransform();
    // Without a body the same centre is worked out from the bone's transform, scaled as in
    // Activate.
    return t.GetPosition() + t.GetRotation() * (bones[index].center * t.GetLossyScale());
}

} // namespace engine
