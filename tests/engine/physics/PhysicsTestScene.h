/*
 * Supplies ready-made worlds to step by hand: a physics world paired with an object world,
 * factories for ground and balls, a component that turns trigger enters into text, and an
 * eleven-bone character. Each step prepares the objects, simulates, delivers the resulting events,
 * runs the updates and removes destroyed objects last. The factories return references to objects
 * that the world owns, so a test can go on configuring them before it steps. The character keeps
 * one bone order for its object pointers and its ragdoll description, so a single index serves
 * both.
 */
#pragma once

// A small physics scene stepped like the game loop, shared by the physics
// tests and bench/PhysicsBench.cpp.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <string>
#include <vector>

namespace physics_test {

constexpr float STEP = engine::Time::FIXED_DELTA;

// Physics first, so the world (and every component) goes before it.
struct Scene {
    engine::PhysicsWorld physics;
    engine::World world;

    // One fixed step with the frame phases around it.
    void Step() {
        world.RunStarts();
        world.RunPhysicsStepHooks();
        physics.Step(STEP);
        // Events gathered by the step reach the components before this step's updates run, so an
        // update can already react to them.
        physics.DispatchEvents(world);
        world.RunUpdates();
        world.RunAfterUpdates();
        // Comes last, so objects destroyed by an event or an update are gone before the next step.
        world.FlushDestroyed();
    }
    void RunFor(float seconds) {
        // Rounds to the nearest whole step, because a float quotient can land just under the
        // intended count: 0.5 s at 0.02 s per step gives 25 steps, not 24. Less than half a step
        // runs nothing.
        for (long n = std::lround(seconds / STEP); n > 0; --n) {
            Step();
        }
    }

    // A static box whose top face is at `top`.
    engine::SceneObject& Ground(float top = 0.0f, const glm::vec3& size = {20.0f, 1.0f, 20.0f}) {
        engine::SceneObject& o = world.Create("Ground");
        // The box is centred on its object, so the centre lies half a height below the top: top 0
        // and height 1 give y = -0.5. Without a Rigidbody it stays static.
        o.GetTransform().SetPosition({0.0f, top - size.y * 0.5f, 0.0f});
        o.Add<engine::BoxCollider>(size);
        return o;
    }
    // A dynamic ball.
    engine::SceneObject& Ball(const std::string& name, const glm::vec3& position, float radius = 0.25f,
                              float mass = 1.0f) {
        engine::SceneObject& o = world.Create(name);
        o.GetTransform().SetPosition(position);
        o.Add<engine::SphereCollider>(radius);
        o.Add<engine::Rigidbody>().mass = mass;
        return o;
    }
};

// Writes "<receiver> < <other>" for every trigger enter its object receives.
class TriggerLog : public engine::Component {
public:
    // Keeps a reference, not a copy, so several components can share one log. The vector must
    // exist for as long as events are dispatched.
    explicit TriggerLog(std::vector<std::string>& log) : log_(log) {}

protected:
    void OnTriggerEntered(engine::Collider& other) override {
        // When both objects of a pair carry a log, one contact leaves two entries, such as "Gate <
        // Runner" and "Runner < Gate".
        log_.push_back(Object().Name() + " < " + other.Object().Name());
    }

private:
    std::vector<std::string>& log_;
};

// The classic eleven-body ragdoll (pelvis, spine, head, arms and legs in two
// parts each) on a bone hierarchy standing upright, facing +z, with its feet
// just above y = 0 of the character's root. Trigger hit volumes sit on the
// head and spine bones, as the fighters carry them.
struct Humanoid {
    // Every parent stands before its children, which the constructor's loop relies on. The values
    // index `bones`, the definition table and the ragdoll's own bone list, so all of them must
    // keep this order; COUNT is their size.
    enum Bone {
        HIPS,
        SPINE,
        HEAD,
        UPPER_LEG_L,
        LOWER_LEG_L,
        UPPER_LEG_R,
        LOWER_LEG_R,
        UPPER_ARM_L,
        LOWER_ARM_L,
        UPPER_ARM_R,
        LOWER_ARM_R,
        COUNT
    };

    // None of these pointers owns anything: the objects belong to the world, and the pointers
    // dangle once the root has been destroyed and flushed.
    engine::SceneObject* root = nullptr;
    engine::SceneObject* bones[COUNT] = {};
    engine::Ragdoll* ragdoll = nullptr;
    engine::SphereCollider* headSphere = nullptr;
    engine::CapsuleCollider* bodyCapsule = nullptr;

    // The ragdoll gets an object of its own under the root, beside the bones and not above them,
    // so it can be deactivated while the bones stay active. Object names are prefixed with `name`:
    // "Fighter" yields "FighterHead", which tests look for in trigger logs.
    Humanoid(engine::World& world, const std::string& name, const glm::vec3& position) {
        using engine::JointKind;
        // The ragdoll component is added below while its bone list is still empty. The build
        // bracket spans the whole assembly and closes only after the bones and hit volumes are in
        // place.
        world.BeginBuild();
        root = &world.Create(name);
        root->GetTransform().SetPosition(position);
        engine::SceneObject& ragdollObject = world.Create(name + "Ragdoll", &root->GetTransform());
        ragdoll = &ragdollObject.Add<engine::Ragdoll>();

        struct BoneDef {
            const char* name;
            int parent;
            glm::vec3 origin; // bone origin relative to the parent bone (the root for the hips)
            float radius;
            float height;
            glm::vec3 center;
            JointKind joint;
            glm::vec3 axis;
            engine::JointLimits limits;
        };
        // Angles in degrees. Hinges use the lower and upper limit, cone-twist joints the swing and
        // twist spans. Knee and elbow turn about the same side axis, so their opposite ranges, 0
        // to 90 and -90 to 0, make them bend in opposite directions.
        const engine::JointLimits spine{.lowerLimit = -45.0f, .upperLimit = 90.0f};
        const engine::JointLimits neck{.swingSpan1 = 45.0f, .swingSpan2 = 45.0f, .twistSpan = 90.0f};
        const engine::JointLimits hip{.swingSpan1 = 45.0f, .swingSpan2 = 45.0f, .twistSpan = 0.0f};
        const engine::JointLimits knee{.lowerLimit = 0.0f, .upperLimit = 90.0f};
        const engine::JointLimits shoulder{.swingSpan1 = 90.0f, .swingSpan2 = 90.0f, .twistSpan = 0.0f};
        const engine::JointLimits elbow{.lowerLimit = -90.0f, .upperLimit = 0.0f};
        const glm::vec3 down{0, -1, 0};
        const glm::vec3 side{1, 0, 0};
        // Origins add up along the parents: the head bone sits at 1.05 + 0.15 + 0.30 = 1.50 above
        // the root. A lower leg starts at 1.05 - 0.10 - 0.475 = 0.475, its capsule is centred
        // 0.225 lower at 0.25, and half its height of 0.47 leaves the foot at 0.015. The hips have
        // no parent, so their joint entries lead to no joint.
        const BoneDef defs[COUNT] = {
            {"Hips", -1, {0, 1.05f, 0}, 0.15f, 0.50f, {0, 0, 0}, JointKind::CONE_TWIST, down, {}},
            {"Spine", HIPS, {0, 0.15f, 0}, 0.15f, 0.58f, {0, 0.05f, 0}, JointKind::HINGE, side, spine},
            {"Head",
             SPINE,
             {0, 0.30f, 0},
             0.10f,
             0.25f,
             {0, 0.10f, 0},
             JointKind::CONE_TWIST,
             {0, 1, 0},
             neck},
            {"UpperLegL",
             HIPS,
             {-0.18f, -0.10f, 0},
             0.07f,
             0.59f,
             {0, -0.25f, 0},
             JointKind::CONE_TWIST,
             down,
             hip},
            {"LowerLegL",
             UPPER_LEG_L,
             {0, -0.475f, 0},
             0.05f,
             0.47f,
             {0, -0.225f, 0},
             JointKind::HINGE,
             side,
             knee},
            {"UpperLegR",
             HIPS,
             {0.18f, -0.10f, 0},
             0.07f,
             0.59f,
             {0, -0.25f, 0},
             JointKind::CONE_TWIST,
             down,
             hip},
            {"LowerLegR",
             UPPER_LEG_R,
             {0, -0.475f, 0},
             0.05f,
             0.47f,
             {0, -0.225f, 0},
             JointKind::HINGE,
             side,
             knee},
            {"UpperArmL",
             SPINE,
             {-0.30f, 0.27f, 0},
             0.05f,
             0.43f,
             {0, -0.18f, 0},
             JointKind::CONE_TWIST,
             down,
             shoulder},
            {"LowerArmL",
             UPPER_ARM_L,
             {0, -0.40f, 0},
             0.04f,
             0.33f,
             {0, -0.15f, 0},
             JointKind::HINGE,
             side,
             elbow},
            {"UpperArmR",
             SPINE,
             {0.30f, 0.27f, 0},
             0.05f,
             0.43f,
             {0, -0.18f, 0},
             JointKind::CONE_TWIST,
             down,
             shoulder},
            {"LowerArmR",
             UPPER_ARM_R,
             {0, -0.40f, 0},
             0.04f,
             0.33f,
             {0, -0.15f, 0},
             JointKind::HINGE,
             side,
             elbow},
        };
        for (int i = 0; i < COUNT; ++i) {
            const BoneDef& s = defs[i];
            // Parents were created in earlier rounds of this loop, so the pointer is already set;
            // the hips hang on the root.
            engine::Transform* parent =
                s.parent < 0 ? &root->GetTransform() : &bones[s.parent]->GetTransform();
            bones[i] = &world.Create(name + s.name, parent);
            bones[i]->GetTransform().SetLocalPosition(s.origin);
            // `parent` is an index into this same list, so entries must be appended in enum order
            // without gaps.
            ragdoll->bones.push_back({
                .bone = bones[i],
                .shape = {.kind = engine::ShapeKind::CAPSULE, .radius = s.radius, .height = s.height},
                .center = s.center,
                .mass = 1.0f,
                .parent = s.parent,
                .joint = s.joint,
                .jointAxis = s.axis,
                .limits = s.limits,
            });
        }
        // Shares its centre with the head's ragdoll body but is wider, 0.15 against 0.10. The
        // body's position can therefore serve as the aiming point for this sphere.
        headSphere = &bones[HEAD]->Add<engine::SphereCollider>(0.15f);
        headSphere->center = {0, 0.10f, 0};
        headSphere->isTrigger = true;
        // Surrounds the spine's ragdoll capsule of radius 0.15 and height 0.58 about the same
        // centre.
        bodyCapsule = &bones[SPINE]->Add<engine::CapsuleCollider>(0.2f, 0.7f);
        bodyCapsule->center = {0, 0.05f, 0};
        bodyCapsule->isTrigger = true;
        world.EndBuild();
    }
};

} // namespace physics_test
