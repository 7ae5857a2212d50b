/*
 * Builds hat meshes from simple solids and hangs them, hidden, under a character's wearables
 * transform. Each hat function feeds coloured parts, placed in head space with y up and the front
 * towards +z, to a MeshComposer that joins them into one mesh. HatMesh keeps the results in a
 * static array, from which BuildHats dresses its scene objects. The order of that array ties an
 * index to a hat name, so the two must change together.
 */
#include "content/characters/Hats.h"

#include "content/throwables/MeshComposer.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cmath>
#include <vector>

namespace content {

namespace {

using engine::MeshFactory;
using Mesh = std::shared_ptr<engine::Mesh>;

// A dome over the head: a half sphere closed underneath.
Mesh Dome(float radius) {
    // The profile runs from the top of the axis (0, radius) down a quarter circle in steps of
    // 11.25 degrees to (radius, 0). The extra point at the origin brings it back to the axis,
    // which makes the flat underside.
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::radians(90.0f * static_cast<float>(i) / 8);
        profile.push_back(radius * glm::vec2(std::sin(a), std::cos(a)));
    }
    profile.push_back({0, 0});
    return MeshFactory::Lathe({.profile = profile, .segments = 20});
}

Mesh BaseballCap() {
    const glm::vec4 red{0.90f, 0.16f, 0.18f, 1}, white{1, 1, 1, 1};
    // The dome's top is at 0.06 + 0.25 = 0.31, which is where the white button sits. Move or
    // resize the dome and the button must follow.
    return MeshComposer()
        .Add(Dome(0.25f), {.position = {0, 0.06f, -0.01f}}, red)
        .Add(MeshFactory::Cylinder({.radius = 0.16f, .height = 0.022f, .segments = 20}),
             {.position = {0, 0.08f, 0.2f}, .rotation = {-8, 0, 0}, .scale = {1, 1, 1.15f}}, red * 0.8f)
        .Add(MeshFactory::UvSphere({.radius = 0.03f, .segments = 8, .rings = 5}),
             {.position = {0, 0.31f, -0.01f}}, white)
        .Finish();
}

Mesh TopHat() {
    const glm::vec4 black{0.12f, 0.12f, 0.15f, 1}, ribbon{0.85f, 0.15f, 0.25f, 1};
    // The ribbon must stay wider than the flaring crown it wraps: at the ribbon's upper edge, y =
    // 0.255, the crown's radius is about 0.174, just inside the ribbon's 0.175.
    return MeshComposer()
        .Add(MeshFactory::Cylinder({.radius = 0.17f, .topRadius = 0.185f, .height = 0.32f, .segments = 20}),
             {.position = {0, 0.33f, 0}}, black)
        .Add(MeshFactory::Cylinder({.radius = 0.3f, .height = 0.025f, .segments = 24}),
             {.position = {0, 0.18f, 0}, .scale = {1, 1, 0.9f}}, black)
        .Add(MeshFactory::Cylinder({.radius = 0.175f, .height = 0.06f, .segments = 20}),
             {.position = {0, 0.225f, 0}}, ribbon)
        .Finish();
}

Mesh CowboyHat() {
    const glm::vec4 leather{0.62f, 0.38f, 0.18f, 1}, band{0.30f, 0.17f, 0.08f, 1};
    // The outline goes from the top of the axis over the crown and out to the brim's edge, then
    // returns underneath to the axis, so the brim has thickness. The band below takes the same 0.9
    // squeeze in z to keep fitting the crown.
    auto hat = MeshFactory::Lathe({.profile = {{0, 0.33f},
                                               {0.12f, 0.32f},
                                               {0.165f, 0.26f},
                                               {0.175f, 0.17f},
                                               {0.30f, 0.15f},
                                               {0.37f, 0.22f},
                                               {0.375f, 0.205f},
                                               {0.31f, 0.125f},
                                               {0.17f, 0.135f},
                                               {0, 0.14f}},
                                   .segments = 24});
    return MeshComposer()
        .Add(hat, {.scale = {1, 1, 0.9f}}, leather)
        .Add(MeshFactory::Torus({.radius = 0.172f, .tubeRadius = 0.018f, .segments = 20, .tubeSegments = 6}),
             {.position = {0, 0.185f, 0}, .scale = {1, 1, 0.9f}}, band)
        .Finish();
}

Mesh PartyCone() {
    const std::array<glm::vec4, 2> stripes{glm::vec4{1.0f, 0.36f, 0.62f, 1},
                                           glm::vec4{1.0f, 0.86f, 0.25f, 1}};
    MeshComposer hat;
    constexpr int BANDS = 4;
    constexpr float BASE = 0.15f, HEIGHT = 0.4f, BOTTOM = 0.14f;
    // Stacks four bands of height 0.1, each starting at the radius where the one below ended: 0.15
    // to 0.1125, and so on. The last would end at 0, so its top is held at 0.004. Half a band is
    // added because a cylinder is placed by its centre: the first sits at 0.14 + 0.05 = 0.19.
    for (int i = 0; i < BANDS; ++i) {
        const float r0 = BASE * (1.0f - static_cast<float>(i) / BANDS);
        const float r1 = BASE * (1.0f - static_cast<float>(i + 1) / BANDS);
        const float h = HEIGHT / BANDS;
        hat.Add(MeshFactory::Cylinder(
                    {.radius = r0, .topRadius = std::max(r1, 0.004f), .height = h, .segments = 16}),
                {.position = {0, BOTTOM + h * (i + 0.5f), 0}}, stripes[i % 2]);
    }
    return hat
        .Add(MeshFactory::UvSphere({.radius = 0.05f, .segments = 10, .rings = 6}),
             {.position = {0, BOTTOM + HEIGHT + 0.02f, 0}}, {0.35f, 0.85f, 1.0f, 1})
        .Finish();
}

Mesh Crown() {
    const glm::vec4 gold{1.0f, 0.80f, 0.22f, 1};
    MeshComposer crown;
    crown.Add(MeshFactory::Cylinder(
                  {.radius = 0.18f, .topRadius = 0.2f, .height = 0.1f, .segments = 20, .capTop = false}),
              {.position = {0, 0.2f, 0}}, gold);
    constexpr int POINTS = 6;
    // Points stand 60 degrees apart, and with sine on x and cosine on z the first one faces the
    // front.
    for (int i = 0; i < POINTS; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / POINTS;
        const glm::vec3 rim{0.19f * std::sin(a), 0.3f, 0.19f * std::cos(a)};
        crown.Add(MeshFactory::Cone({.radius = 0.05f, .height = 0.12f, .segments = 8}), {.position = rim},
                  gold);
        crown.Add(MeshFactory::UvSphere({.radius = 0.022f, .segments = 8, .rings = 5}),
                  {.position = rim + glm::vec3(0, 0.07f, 0)}, gold);
    }
    const glm::vec4 gems[] = {{0.9f, 0.1f, 0.2f, 1}, {0.2f, 0.4f, 1.0f, 1}, {0.2f, 0.8f, 0.4f, 1}};
    // Gems sit at -35, 0 and 35 degrees around the front. At their height the band's radius is
    // 0.19, so centres at 0.2 make them stand out from it.
    for (int i = 0; i < 3; ++i) {
        const float a = glm::radians(-35.0f + 35.0f * i);
        crown.Add(MeshFactory::UvSphere({.radius = 0.028f, .segments = 8, .rings = 5}),
                  {.position = {0.2f * std::sin(a), 0.2f, 0.2f * std::cos(a)}, .scale = {1, 1, 0.6f}},
                  gems[i]);
    }
    return crown.Finish();
}

Mesh HornedHelmet() {
    const glm::vec4 steel{0.70f, 0.72f, 0.78f, 1}, band{0.55f, 0.36f, 0.2f, 1}, horn{0.98f, 0.94f, 0.82f, 1};
    MeshComposer helmet;
    helmet.Add(Dome(0.255f), {.position = {0, 0.03f, 0}}, steel)
        .Add(MeshFactory::Torus({.radius = 0.25f, .tubeRadius = 0.03f, .segments = 22, .tubeSegments = 6}),
             {.position = {0, 0.05f, 0}}, band);
    // The sign mirrors both the offset and the tilt, giving a left and a right horn from the same
    // numbers. The lower piece leans out by 60 degrees and the tip by only 15, so the horn curves
    // upwards.
    for (float x : {-1.0f, 1.0f}) {
        helmet
            .Add(MeshFactory::Cylinder(
                     {.radius = 0.055f, .topRadius = 0.035f, .height = 0.16f, .segments = 10}),
                 {.position = {0.26f * x, 0.17f, 0}, .rotation = {0, 0, -60 * x}}, horn)
            .Add(MeshFactory::Cone({.radius = 0.036f, .height = 0.15f, .segments = 10}),
                 {.position = {0.35f * x, 0.3f, 0}, .rotation = {0, 0, -15 * x}}, horn);
    }
    return helmet.Finish();
}

} // namespace

// The first call builds the whole set. The modulo keeps the lookup inside the array: 6 wraps to
// the baseball cap. A negative index becomes a huge unsigned number first, so it also lands on
// some hat, but not one counted back from the end.
std::shared_ptr<engine::Mesh> HatMesh(int index) {
    // Built once: every character's hats share the meshes.
    static const std::array<Mesh, 6> meshes{BaseballCap(), TopHat(), CowboyHat(),
                                            PartyCone(),   Crown(),  HornedHelmet()};
    return meshes[static_cast<size_t>(index) % meshes.size()];
}

void BuildHats(engine::World& world, engine::Transform& wearables) {
    // One white material serves the whole set because the colours are given to the meshes.
    // Changing it changes the hats of every character.
    static const auto paint = [] {
        auto material = engine::Material::Make({1, 1, 1, 1});
        material->specular = 0.35f;
        return material;
    }();
    // The count must match the array in HatMesh: a seventh round would make a HAT7 that wears the
    // baseball cap again.
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject& hat = world.Create("HAT" + std::to_string(i + 1), &wearables);
        hat.GetTransform().SetLocalEulerAngles({-8, 0, 0}); // sits a little back on the head
        hat.Add<engine::MeshRenderer>(HatMesh(i), paint);
        hat.SetActive(false);
    }
}

} // namespace content
