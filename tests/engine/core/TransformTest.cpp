/*
 * Checks how transforms combine local and world placement, using small hierarchies whose results
 * can be worked out by hand. Placement is set on one side, local or world, and read back on the
 * other, before and after a parent moves or changes. Angles are in degrees, and comparisons allow
 * a small error for float rounding.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Transform;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
    engine::World world;
    Transform& parent = world.Create("parent").GetTransform();
    Transform& child = world.Create("child", &parent).GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // +z turned 90 degrees about y is +x; scaled by 2.
    ExpectNear(child.GetPosition(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.GetLossyScale(), {2, 2, 2});

    // Four units above the parent. The turn about y leaves that direction alone and the parent's
    // scale of 2 halves it, so the local position becomes (0, 2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.GetLocalPosition(), {0, 2, 0});
    ExpectNear(parent.InverseTransformPoint(child.GetPosition()), child.GetLocalPosition());

    // Moving the parent later moves the cached child too.
    parent.SetLocalPosition({0, 0, 0});
    // The local (0, 2, 0) is kept and the parent still scales by 2, which gives a height of 4.
    ExpectNear(child.GetPosition(), {0, 4, 0});
}

TEST(TransformTest, SetParentKeepsWorldPlacementWhenAsked) {
    engine::World world;
    Transform& a = world.Create("a").GetTransform();
    Transform& b = world.Create("b").GetTransform();
    a.SetLocalPosition({5, 0, 0});
    a.SetLocalEulerAngles({0, 45, 0});
    b.SetLocalPosition({1, 2, 3});
    // With true, the local placement has to be worked out again to cancel the new parent's offset
    // and 45 degree turn.
    b.SetParent(&a, true);
    ExpectNear(b.GetPosition(), {1, 2, 3});
    EXPECT_EQ(a.ChildCount(), 1);
    b.SetParent(nullptr, false);
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(b.Parent(), nullptr);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 100, 5}, {0, 180, 90}};
    for (const glm::vec3& angles : cases) {
        glm::vec3 back = Transform::ToEuler(Transform::FromEuler(angles));
        glm::quat q1 = Transform::FromEuler(angles);
        glm::quat q2 = Transform::FromEuler(back);
        // Several sets of angles can describe one rotation, and q and -q are the same rotation
        // too, so the quaternions are compared by the absolute value of their dot product.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f)
            << angles.x << "," << angles.y << "," << angles.z;
    }
    ExpectNear(Transform::ToEuler(Transform::FromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    engine::World world;
    Transform& t = world.Create("eye").GetTransform();
    t.SetPosition({0, 1, 0});
    t.LookAt({0, 1, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
}

} // namespace
