/*
 * Turns a table of per-frutty settings into two templates per row, a throwable and the splash it
 * leaves on a hit. RegisterThrowables walks the table and hands the resources one builder lambda
 * for each template. A builder receives an empty root object and fills it with components and
 * children. The throwable's builder loads its splash by name, so both sides must form that name
 * the same way. Meshes and materials are shared between instances rather than made anew.
 */
#include "content/throwables/ThrowableTemplates.h"

#include "content/throwables/BurstEffect.h"
#include "content/throwables/FruttyMeshes.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/combat/Throwable.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace content {

namespace {

using game::Frutty;
using Expression = game::FruttyFace::Expression;

// Sized with the hit volumes (CharacterBuilder): a throw aimed up to 0.45 m beside
// the body still touches it, one aimed 0.6 m beside it passes, whatever the frutty.
constexpr float CLASSIC_RADIUS = 0.18f, GIANT_RADIUS = 0.25f, SPEEDY_RADIUS = 0.15f;

// The trailing slashes matter, since the type name is appended directly. Both strings are
// initialised at program start, so RegisterThrowables must not run from another file's static
// initialiser.
const std::string THROWABLES = "Prefabs/Throwables/";
const std::string SPLASHES = "Prefabs/Effects/Splash/";

// Juice drops flying out of the hit point, with a few skin-coloured bits.
void BuildSplash(engine::SceneObject& root, const std::shared_ptr<engine::Material>& juice) {
    // One mesh serves the drops of every splash. Its radius is 1, so a piece's local scale is its
    // radius.
    static const auto drop = engine::MeshFactory::Icosphere({.radius = 1.0f, .subdivisions = 1});
    engine::World& world = root.GetWorld();
    constexpr int DROPS = 12;
    for (int i = 0; i < DROPS; ++i) {
        // Spread over a sphere (golden-angle spiral), biased upwards like a real splat.
        const float y = 1.0f - 1.6f * (static_cast<float>(i) + 0.5f) / DROPS;
        // Radius of the unit sphere's slice at height y. The heights run from 0.933 for the first
        // drop to -0.533 for the last, so the bottom of the sphere stays empty; for the first, the
        // slice radius is about 0.36. The max keeps rounding from passing a negative number to
        // sqrt.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float a = 2.39996f * static_cast<float>(i);
        engine::SceneObject& piece = world.Create("Drop", &root.GetTransform());
        piece.GetTransform().SetLocalPosition(0.22f * glm::vec3(ring * std::cos(a), y, ring * std::sin(a)));
        // Radii cycle through 0.05, 0.08 and 0.11.
        piece.GetTransform().SetLocalScale(glm::vec3(0.05f + 0.03f * static_cast<float>(i % 3)));
        piece.Add<engine::MeshRenderer>(drop, juice);
    }
    auto& burst = root.Add<BurstEffect>();
    burst.duration = 0.7f;
    burst.spread = 4.0f;
    burst.fall = 0.5f;
}

void BuildThrowable(engine::SceneObject& root, const FruttyLook& look, engine::SceneObject* splash) {
    // One white material for all throwables, as the colours sit in the mesh's vertices. A change
    // to it shows on every frutty.
    static const auto skin = [] {
        auto material = engine::Material::Make({1, 1, 1, 1});
        material->specular = 0.45f;
        material->rim = 0.3f;
        return material;
    }();
    root.Add<engine::MeshRenderer>(FruttyMesh(look.type), skin);
    BuildFruttyFace(root.GetWorld(), root, look.face);

    auto& throwable = root.Add<game::Throwable>();
    // Holds a flight time in seconds, so a larger number means a slower throw.
    throwable.speed = look.speed;
    throwable.hitEffect = splash;

    // The thrower switches the sphere on once the frutty is clear of its hand.
    auto& sphere = root.Add<engine::SphereCollider>(look.radius);
    sphere.isTrigger = true;
    sphere.SetEnabled(false);
}

// The three helpers fix radius and flight time by category, so a table row gives just type, face
// and juice: Classic 0.18 m and 2.0 s, Giant 0.25 m and 2.6 s, Speedy 0.15 m and 1.5 s.
FruttyLook Classic(Frutty::Type type, FaceDef face, glm::vec4 juice) {
    return {type, CLASSIC_RADIUS, CLASSIC_SPEED, face, juice};
}
FruttyLook Giant(Frutty::Type type, FaceDef face, glm::vec4 juice) {
    return {type, GIANT_RADIUS, GIANT_SPEED, face, juice};
}
FruttyLook Speedy(Frutty::Type type, FaceDef face, glm::vec4 juice) {
    return {type, SPEEDY_RADIUS, SPEEDY_SPEED, face, juice};
}

} // namespace

const std::array<FruttyLook, 19>& FruttyLooks() {
    using T = Frutty::Type;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The 19 must match the number of rows, here and in the return type.
    static const std::array<FruttyLook, 19> looks{
        Classic(T::TOMATO, {{0, -0.01f, 0.188f}, 0.17f, {}, Expression::SMILE}, {0.9f, 0.12f, 0.1f, 1}),
        Classic(T::APPLE, {{0, 0, 0.19f}, 0.17f, {}, Expression::CHEERFUL}, {0.98f, 0.92f, 0.7f, 1}),
        Classic(T::LEMON, {{0, 0, 0.136f}, 0.12f, {}, Expression::SMUG}, {1.0f, 0.92f, 0.3f, 1}),
        Classic(T::APRICOT, {{0, 0, 0.162f}, 0.15f, {}, Expression::HAPPY}, {1.0f, 0.62f, 0.2f, 1}),
        Classic(T::BANANA, {{0, -0.095f, 0.072f}, 0.075f, {}, Expression::LAUGH}, {1.0f, 0.95f, 0.65f, 1}),
        Classic(T::CARROT, {{0, 0.06f, 0.082f}, 0.075f, {}, Expression::EXCITED}, {1.0f, 0.55f, 0.12f, 1}),
        Classic(T::CHERRY, {{0.06f, -0.06f, 0.173f}, 0.1f, {}, Expression::CHEERFUL},
                {0.7f, 0.04f, 0.15f, 1}),
        Giant(T::COCONUT, {{0, -0.02f, 0.282f}, 0.25f, {}, Expression::ANGRY}, {0.98f, 0.98f, 0.95f, 1}),
        Giant(T::MANGO, {{0, 0, 0.197f}, 0.19f, {}, Expression::HAPPY}, {1.0f, 0.72f, 0.15f, 1}),
        Giant(T::MELON, {{0, 0, 0.33f}, 0.3f, {}, Expression::LAUGH}, {0.98f, 0.3f, 0.38f, 1}),
        Giant(T::PEACH, {{0, -0.02f, 0.272f}, 0.25f, {}, Expression::SMILE}, {1.0f, 0.7f, 0.45f, 1}),
        Giant(T::RASPBERRY, {{0, -0.02f, 0.255f}, 0.2f, {}, Expression::WACKY}, {0.9f, 0.1f, 0.35f, 1}),
        Giant(T::PERSIMMON, {{0, -0.02f, 0.283f}, 0.24f, {}, Expression::SMUG}, {1.0f, 0.5f, 0.1f, 1}),
        Speedy(T::GRAPE, {{0, 0, 0.147f}, 0.075f, {}, Expression::CONFUSED}, {0.55f, 0.2f, 0.65f, 1}),
        Speedy(T::ORANGE, {{0, 0, 0.16f}, 0.15f, {}, Expression::EXCITED}, {1.0f, 0.6f, 0.1f, 1}),
        Speedy(T::PAPRIKA, {{0, 0.01f, 0.15f}, 0.13f, {}, Expression::ANGRY}, {0.95f, 0.15f, 0.1f, 1}),
        Speedy(T::PEAR, {{0, -0.05f, 0.15f}, 0.13f, {}, Expression::SAD}, {0.92f, 0.95f, 0.6f, 1}),
        Speedy(T::CUCUMBER, {{0, 0, 0.072f}, 0.08f, {}, Expression::SHOCKED}, {0.7f, 0.9f, 0.55f, 1}),
        Speedy(T::KIWI, {{0, 0.01f, 0.02f}, 0.13f, {}, Expression::WACKY}, {0.5f, 0.8f, 0.2f, 1}),
    };
    return looks;
}

void RegisterThrowables(engine::Resources& resources) {
    for (const FruttyLook& look : FruttyLooks()) {
        const std::string name = game::ToString(look.type);
        // Made once per type; the lambda's copy of the pointer keeps it alive for later splashes.
        auto juice = engine::Material::Make(look.juice);
        resources.RegisterTemplate(SPLASHES + name,
                                   [juice](engine::SceneObject& root) { BuildSplash(root, juice); });
        // The look and name are captured by copy, but the resources by reference, so they must
        // outlive this builder. The splash is loaded when the builder runs, not when it is
        // registered.
        resources.RegisterTemplate(THROWABLES + name, [&resources, look, name](engine::SceneObject& root) {
            BuildThrowable(root, look, resources.LoadTemplate(SPLASHES + name));
        });
    }
}

} // namespace content
