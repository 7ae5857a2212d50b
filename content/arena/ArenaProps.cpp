/*
 * Builds the invisible and hidden objects a duel needs around its two standing places: trigger
 * volumes on the line between them, a floor under the player, and a boss explosion and prize box
 * that stay inactive until other code wants them. BuildArenaProps places everything from the two
 * positions in its definition and returns pointers to objects created in the world under the given
 * parent. AddPedestalColliders is separate and gives a pedestal a nearly round top to stand on.
 */
#include "content/arena/ArenaProps.h"

#include "content/throwables/BurstEffect.h"
#include "content/throwables/MeshComposer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/TriggerPoint.h"

#include <cmath>

namespace content {

namespace {

using engine::MeshFactory;
using engine::SceneObject;
using engine::World;

// The volume is thin along the parent's z and is never turned here, so it suits throws that travel
// roughly along that axis.
SceneObject& TriggerPoint(World& world, engine::Transform& parent, const char* name,
                          game::TriggerPoint::Type type, const glm::vec3& position) {
    SceneObject& point = world.Create(name, &parent);
    point.GetTransform().SetLocalPosition(position);
    point.Add<game::TriggerPoint>().type = type;
    // Wide and tall enough that even the worst throw passes through it.
    auto& volume = point.Add<engine::BoxCollider>(glm::vec3(10.0f, 12.0f, 0.3f));
    volume.isTrigger = true;
    return point;
}

// Grey smoke puffs with a few bright sparks, bursting from the boss's chest.
SceneObject& BossExplosion(World& world, engine::Transform& parent, const glm::vec3& position) {
    // The sphere mesh is built on the first call and shared by all pieces and later explosions,
    // while the two materials are made anew per call.
    static const auto puff = MeshFactory::Icosphere({.radius = 1.0f, .subdivisions = 1});
    const auto smoke = engine::Material::Make({0.92f, 0.92f, 0.96f, 1});
    const auto spark = engine::Material::Make({1.0f, 0.75f, 0.2f, 1}, engine::Material::Shading::UNLIT);
    SceneObject& explosion = world.Create("BossExplosion", &parent);
    explosion.GetTransform().SetLocalPosition(position);
    constexpr int PIECES = 22;
    for (int i = 0; i < PIECES; ++i) {
        // Spreads the pieces evenly over a sphere: y steps down in equal slices, from about 0.95
        // for piece 0 to -0.95 for piece 21, and ring is the sphere's radius at that height.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / PIECES;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        // The golden angle in radians, about 137.5 degrees, keeps successive pieces from lining up
        // in columns.
        const float a = 2.39996f * static_cast<float>(i);
        // Pieces 0, 4, 8 and so on to 20 are sparks: 6 of the 22, leaving 16 puffs.
        const bool isSpark = i % 4 == 0;
        SceneObject& piece = world.Create(isSpark ? "Spark" : "Puff", &explosion.GetTransform());
        piece.GetTransform().SetLocalPosition(0.45f * glm::vec3(ring * std::cos(a), y, ring * std::sin(a)));
        // The mesh has radius 1, so the scale is the piece's radius: 0.12 for a spark, and 0.3,
        // 0.4 or 0.5 for a puff.
        piece.GetTransform().SetLocalScale(
            glm::vec3(isSpark ? 0.12f : 0.3f + 0.1f * static_cast<float>(i % 3)));
        piece.Add<engine::MeshRenderer>(puff, isSpark ? spark : smoke);
    }
    auto& burst = explosion.Add<BurstEffect>();
    burst.duration = 1.1f;
    burst.spread = 4.0f;
    burst.fall = -0.6f; // smoke rises
    // The object outlives its burst, so the pointer handed out in ArenaProps is not left dangling
    // by the effect.
    burst.destroyWhenDone = false;
    explosion.SetActive(false);
    return explosion;
}

// A gift box in purple with a golden ribbon and bow.
SceneObject& PrizeBox(World& world, engine::Transform& parent, const glm::vec3& position) {
    // The box's base lies at local y 0, so position is the ground point under it. The ribbon bands
    // are 1.14 wide against the lid's 1.12, and their top at 1.055 clears the lid's 1.025, which
    // keeps the faces from coinciding and flickering.
    const glm::vec4 paper{0.62f, 0.3f, 0.92f, 1}, ribbon{1.0f, 0.82f, 0.22f, 1};
    static const auto mesh =
        MeshComposer()
            .Add(MeshFactory::Box({.size = {1.0f, 0.8f, 1.0f}, .bevel = 0.06f}), {.position = {0, 0.4f, 0}},
                 paper)
            .Add(MeshFactory::Box({.size = {1.12f, 0.25f, 1.12f}, .bevel = 0.05f}),
                 {.position = {0, 0.9f, 0}}, paper * 1.1f)
            .Add(MeshFactory::Box({.size = {0.2f, 1.07f, 1.14f}, .bevel = 0.02f}),
                 {.position = {0, 0.52f, 0}}, ribbon)
            .Add(MeshFactory::Box({.size = {1.14f, 1.07f, 0.2f}, .bevel = 0.02f}),
                 {.position = {0, 0.52f, 0}}, ribbon)
            .Add(
                MeshFactory::Torus({.radius = 0.16f, .tubeRadius = 0.06f, .segments = 16, .tubeSegments = 8}),
                {.position = {-0.16f, 1.12f, 0}, .rotation = {90, 0, 20}, .scale = {1, 1, 1}}, ribbon)
            .Add(
                MeshFactory::Torus({.radius = 0.16f, .tubeRadius = 0.06f, .segments = 16, .tubeSegments = 8}),
                {.position = {0.16f, 1.12f, 0}, .rotation = {90, 0, -20}}, ribbon)
            .Add(MeshFactory::UvSphere({.radius = 0.09f}), {.position = {0, 1.08f, 0}}, ribbon)
            .Finish();
    // White, because the colours were given to the mesh part by part and a tint here would shift
    // them all.
    auto material = engine::Material::Make({1, 1, 1, 1});
    material->specular = 0.5f;
    SceneObject& box = world.Create("PrizeBox", &parent);
    box.GetTransform().SetLocalPosition(position);
    box.GetTransform().SetLocalEulerAngles({0, 30, 0});
    box.Add<engine::MeshRenderer>(mesh, material);
    box.SetActive(false);
    return box;
}

} // namespace

ArenaProps BuildArenaProps(World& world, engine::Transform& parent, const ArenaPropsDef& def) {
    ArenaProps props;
    // The two positions must differ: normalising a zero vector gives NaN, which would spread to
    // both trigger points.
    const glm::vec3 towardsBot = glm::normalize(def.botPosition - def.playerPosition);
    // Each trigger sits the same distance in front of its duellist. With the player at z 0, the
    // bot at z 10 and a distance of 2, they stand at z 8 and z 2.
    props.beforeBot = &TriggerPoint(world, parent, "BEFORE_BOT", game::TriggerPoint::Type::BEFORE_BOT,
                                    def.botPosition - towardsBot * def.triggerPointDistance);
    props.beforePlayer =
        &TriggerPoint(world, parent, "BEFORE_PLAYER", game::TriggerPoint::Type::BEFORE_PLAYER,
                      def.playerPosition + towardsBot * def.triggerPointDistance);

    props.playerSaver = &world.Create("PlayerSaver", &parent);
    // Half the slab's 0.2 thickness puts its upper face 0.5 below the player's position.
    props.playerSaver->GetTransform().SetLocalPosition(def.playerPosition + glm::vec3(0, -0.6f, 0));
    props.playerSaver->Add<engine::BoxCollider>(glm::vec3(12.0f, 0.2f, 8.0f));

    props.bossExplosion = &BossExplosion(world, parent, def.botPosition + glm::vec3(0, 1.6f, 0));
    props.prizeBox = &PrizeBox(world, parent, def.botPosition);
    return props;
}

void AddPedestalColliders(World& world, SceneObject& pedestal) {
    // Four squares turned by an eighth of a right angle each: their union is
    // close to the round top, without corners sticking out past its edge.
    constexpr float HALF_DIAGONAL = 0.5f;
    // A square's side is its half diagonal times the root of 2, here about 0.707, so every corner
    // lies exactly 0.5 from the axis in the pedestal's local units.
    const float side = HALF_DIAGONAL * std::sqrt(2.0f);
    for (int i = 0; i < 4; ++i) {
        SceneObject& part = world.Create("TopCollider", &pedestal.GetTransform());
        // Lowered by half the 0.3 height, so the upper face is level with the pedestal's origin.
        part.GetTransform().SetLocalPosition({0, -0.15f, 0});
        // A square repeats every 90 degrees, so turns of 0, 22.5, 45 and 67.5 spread the 16
        // corners evenly round the rim.
        part.GetTransform().SetLocalEulerAngles({0, 22.5f * static_cast<float>(i), 0});
        part.Add<engine::BoxCollider>(glm::vec3(side, 0.3f, side));
    }
}

} // namespace content
