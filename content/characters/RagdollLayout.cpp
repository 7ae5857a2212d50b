/*
 * Describes a ragdoll as a constant table of bodies and copies it into a Ragdoll component on a
 * new child of the character root. Parents are written as names in the table and turned into list
 * indices while copying, which works only because a parent's row comes before its children's.
 */
#include "content/characters/RagdollLayout.h"

#include "engine/core/World.h"
#include "engine/physics/Ragdoll.h"

namespace content {

namespace {

using engine::JointKind;
using engine::JointLimits;
using engine::ShapeKind;

// One row of the table: a body's shape and mass, and the joint that ties it to its parent. The
// bone name must be a key of the map given to AddRagdoll.
struct BodyDef {
    const char* bone;
    const char* parent; // "" for the root body
    engine::PhysicsShape shape;
    glm::vec3 center; // in the bone's local units
    float mass;       // kg
    JointKind joint;
    glm::vec3 axis;
    JointLimits limits;
};

constexpr glm::vec3 DOWN{0, -1, 0}, UP{0, 1, 0}, SIDE{1, 0, 0};
constexpr JointLimits SPINE{.lowerLimit = -40.0f, .upperLimit = 80.0f};
constexpr JointLimits NECK{.swingSpan1 = 40.0f, .swingSpan2 = 40.0f, .twistSpan = 60.0f};
constexpr JointLimits HIP{.swingSpan1 = 45.0f, .swingSpan2 = 60.0f, .twistSpan = 10.0f};
// Knees and elbows turn about the same SIDE axis with mirrored ranges, 0 to 120 against -120 to 0,
// so each folds one way only. Swapping the two would bend the limbs backwards.
constexpr JointLimits KNEE{.lowerLimit = 0.0f, .upperLimit = 120.0f};
constexpr JointLimits SHOULDER{.swingSpan1 = 90.0f, .swingSpan2 = 90.0f, .twistSpan = 20.0f};
constexpr JointLimits ELBOW{.lowerLimit = -120.0f, .upperLimit = 0.0f};

engine::PhysicsShape Capsule(float radius, float height, engine::Axis axis = engine::Axis::Y) {
    return {.kind = ShapeKind::CAPSULE, .radius = radius, .height = height, .axis = axis};
}

// Keep parents above children when adding rows. Left and right limbs share the same numbers, since
// centres are local to their bones and lie on the limb's own line.
const BodyDef BODIES[] = {
    {"Hips",
     "",
     Capsule(0.13f, 0.38f, engine::Axis::X),
     {0, -0.02f, 0},
     8.0f,
     JointKind::CONE_TWIST,
     DOWN,
     {}},
    {"Spine", "Hips", Capsule(0.17f, 0.52f), {0, 0.2f, 0}, 12.0f, JointKind::HINGE, SIDE, SPINE},
    {"Head",
     "Spine",
     {.kind = ShapeKind::SPHERE, .radius = 0.24f},
     {0, 0.2f, 0},
     4.0f,
     JointKind::CONE_TWIST,
     UP,
     NECK},
    {"ThighL", "Hips", Capsule(0.09f, 0.46f), {0, -0.19f, 0}, 6.0f, JointKind::CONE_TWIST, DOWN, HIP},
    {"ShinL", "ThighL", Capsule(0.075f, 0.44f), {0, -0.18f, 0}, 4.0f, JointKind::HINGE, SIDE, KNEE},
    {"ThighR", "Hips", Capsule(0.09f, 0.46f), {0, -0.19f, 0}, 6.0f, JointKind::CONE_TWIST, DOWN, HIP},
    {"ShinR", "ThighR", Capsule(0.075f, 0.44f), {0, -0.18f, 0}, 4.0f, JointKind::HINGE, SIDE, KNEE},
    {"ArmL", "Spine", Capsule(0.07f, 0.32f), {0, -0.13f, 0}, 3.0f, JointKind::CONE_TWIST, DOWN, SHOULDER},
    {"ForearmL", "ArmL", Capsule(0.06f, 0.36f), {0, -0.16f, 0}, 2.0f, JointKind::HINGE, SIDE, ELBOW},
    {"ArmR", "Spine", Capsule(0.07f, 0.32f), {0, -0.13f, 0}, 3.0f, JointKind::CONE_TWIST, DOWN, SHOULDER},
    {"ForearmR", "ArmR", Capsule(0.06f, 0.36f), {0, -0.16f, 0}, 2.0f, JointKind::HINGE, SIDE, ELBOW},
};

} // namespace

engine::Ragdoll& AddRagdoll(engine::World& world, engine::SceneObject& root,
                            const std::map<std::string, engine::Transform*>& bones) {
    auto& ragdoll = world.Create("Ragdoll", &root.GetTransform()).Add<engine::Ragdoll>();
    std::map<std::string, int> index;
    for (const BodyDef& body : BODIES) {
        // The index is read before the push, so it is the slot this body is about to take: Hips
        // gets 0, Spine 1.
        index[body.bone] = static_cast<int>(ragdoll.bones.size());
        // Both lookups use at(), which throws std::out_of_range for a bone the character lacks or
        // a parent not yet listed. An empty parent name gives -1 for the root; ShinL finds ThighL
        // at 3.
        ragdoll.bones.push_back({
            .bone = &bones.at(body.bone)->Object(),
            .shape = body.shape,
            .center = body.center,
            .mass = body.mass,
            .parent = *body.parent ? index.at(body.parent) : -1,
            .joint = body.joint,
            .jointAxis = body.axis,
            .limits = body.limits,
        });
    }
    return ragdoll;
}

} // namespace content
