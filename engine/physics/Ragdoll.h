#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

class PhysicsWorld;
class SceneObject;
struct PhysicsBody;
struct PhysicsJoint;

// One body of a ragdoll, set by the designer.
struct RagdollBone {
    Ref<SceneObject> bone;
    // In the bone's local units, around `center`; the bone's world scale at
    // Activate applies. A capsule usually lies along the bone.
    PhysicsShape shape{.kind = ShapeKind::CAPSULE, .radius = 0.1f, .height = 0.4f};
    glm::vec3 center{0.0f};
    float mass = 1.0f; // kg
    // Index of the bone this one hangs from, earlier in the list; -1 for the
    // root (usually the hips), which has no joint.
    int parent = -1;
    // The joint to the parent sits at this bone's origin; its axis is in the
    // bone's local axes (the twist axis of a cone-twist, the turning axis of a hinge).
    JointKind joint = JointKind::CONE_TWIST;
    glm::vec3 jointAxis{0.0f, 1.0f, 0.0f};
    JointLimits limits;
};

// A body per bone, linked by joints. While alive the bodies are kinematic and
// follow the animated bones at every step, so they push what they meet (and
// the trigger colliders on the bones move with the animation anyway). When
// dead the bodies are simulated and the bones follow them: after every step
// and again after the frame's updates, so an animator still running on the
// character does not show through. The bodies are solid and collide with
// solid colliders (the ground, the pedestals) on colliding layers (each body
// takes its bone's layer); they are not Colliders and never enter triggers:
// give the bones trigger colliders for hit volumes (a sphere on the head bone,
// for example) and tell them apart by their objects.
//
// Active while the component is active and enabled: activating the ragdoll's
// object creates the bodies, deactivating it removes them. Joint limits are
// measured from the bind pose: the bones' placement when the component was
// created (after its build, before any animation) or, if the list was still
// empty then, at the first Activate.
class Ragdoll : public Component {
public:
    // The classic ragdoll tuning: limp limbs that settle quickly.
    static constexpr float LINEAR_DAMPING = 0.05f;
    static constexpr float ANGULAR_DAMPING = 0.85f;
    // A ragdoll whose bodies all stay below these speeds (units/s, radians/s)
    // for 2 s falls asleep: usually 3 to 6 s after it died.
    static constexpr float SLEEP_LINEAR_SPEED = 1.6f;
    static constexpr float SLEEP_ANGULAR_SPEED = 2.5f;

    std::vector<RagdollBone> bones;

    // Creates the bodies (and, when dead, the joints) at the bones' current
    // placement. Done by OnEnable; does nothing when already active.
    void Activate();
    // Removes bodies and joints; the bones stay where they are.
    void Deactivate();
    bool IsActive() const { return !parts_.empty(); }

    // The bodies follow the bones. Coming back from dead puts every bone back
    // at its local placement from just before it died.
    void SetAlive();
    // The bodies fall limp, starting with the velocity the animation gave
    // them over the last step.
    void SetDead();
    bool IsDead() const { return dead_; }
    // Adds `velocity` (world units per second) to every body of a dead
    // ragdoll: a knock that sends it flying. Does nothing while it is alive
    // or inactive.
    void Push(const glm::vec3& velocity);

    // Takes the bones' current placement as the bind pose (see the class comment).
    void CaptureBindPose();

    // World placement of a bone's body (the centre of its shape), or of the
    // bone's shape centre when the ragdoll is not active. For tests and debug drawing.
    glm::vec3 BodyPosition(int index) const;

    ~Ragdoll() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdate() override;

private:
    struct BindPose {
        glm::vec3 position{0.0f}; // bone origin in the parent bone's frame, world units
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Part {
        PhysicsBody* body = nullptr;
        PhysicsJoint* joint = nullptr;
        glm::vec3 offset{0.0f}; // body centre in the bone's frame, world units
        glm::vec3 savedLocalPosition{0.0f};
        glm::quat savedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    PhysicsWorld* Physics() const;
    void ApplyState();
    void CreateJoints();
    void RemoveJoints();
    void SaveLocalPoses();
    void RestoreLocalPoses();

    PhysicsWorld* physics_ = nullptr;
    Lifetime physicsLife_;
    std::vector<Part> parts_;
    std::vector<BindPose> bind_;
    bool dead_ = false;
    bool displaced_ = false; // the bones were moved by the bodies and wait to be restored
};

} // namespace engine
