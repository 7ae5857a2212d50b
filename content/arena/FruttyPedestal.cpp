/*
 * Builds a pedestal out of a flat cap on a tapering column, with two nested empty objects above it
 * as the frutty's place. The root's origin is the middle of the top surface, and the offsets below
 * are measured from there. FruttySelectCylinder goes on the root last, once both holders exist for
 * it to point at.
 */
#include "content/arena/FruttyPedestal.h"

#include "content/environment/EnvironmentPalette.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/fx/FruttySelectWrapper.h"
#include "game/match/CylinderBottom.h"
#include "game/match/CylinderTop.h"
#include "game/shop/FruttySelectCylinder.h"

namespace content {

namespace {

constexpr float FLOAT_HEIGHT = 0.42f; // of the frutty above the top
constexpr float FRUTTY_SCALE = 1.15f;

} // namespace

game::FruttySelectCylinder& BuildFruttyPedestal(engine::World& world, engine::Transform* parent,
                                                const glm::vec3& position) {
    using engine::MeshFactory;
    // Static, so both meshes are made on the first call and shared by later pedestals.
    static const auto top = MeshFactory::Cylinder({.radius = 0.3f, .height = 0.1f, .segments = 24});
    static const auto column = MeshFactory::Cylinder(
        {.radius = 0.08f, .topRadius = 0.22f, .height = 6.0f, .segments = 24, .capTop = false});
    const EnvironmentPalette& look = ENVIRONMENT_PALETTES[0];

    engine::SceneObject& root = world.Create("FruttySelectCylinder", parent);
    root.GetTransform().SetLocalPosition(position);
    engine::SceneObject& cap = world.Create("Top", &root.GetTransform());
    cap.Add<engine::MeshRenderer>(top, engine::Material::Make(look.pedestalTop));
    // Half the cap's 0.1 height, which puts its upper face at the root's origin.
    cap.GetTransform().SetLocalPosition({0, -0.05f, 0});
    cap.Add<game::CylinderTop>();
    engine::SceneObject& body = world.Create("Bottom", &root.GetTransform());
    body.Add<engine::MeshRenderer>(column, engine::Material::Make(look.pedestalBottom));
    // Half the column's 6.0 height plus the cap's 0.1: the column ends at -0.1, right under the
    // cap. Change either height and this offset must follow.
    body.GetTransform().SetLocalPosition({0, -3.1f, 0});
    body.Add<game::CylinderBottom>();

    engine::SceneObject& holder = world.Create("FruttySelectWrapper", &root.GetTransform());
    holder.GetTransform().SetLocalPosition({0, FLOAT_HEIGHT, 0});
    auto& wrapper = holder.Add<game::FruttySelectWrapper>();
    engine::SceneObject& place = world.Create("FruttyWrapper", &holder.GetTransform());
    // The scale sits on the inner object, leaving the holder with the FruttySelectWrapper
    // component at its own scale.
    place.GetTransform().SetLocalScale(glm::vec3(FRUTTY_SCALE));

    auto& cylinder = root.Add<game::FruttySelectCylinder>();
    cylinder.fruttyWrapper = &place;
    cylinder.fruttySelectWrapper = &wrapper;
    return cylinder;
}

} // namespace content
