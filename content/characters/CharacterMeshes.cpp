#include "content/characters/CharacterMeshes.h"

#include "engine/render/MeshFactory.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace content {

namespace {

using engine::MeshFactory;

// Points on a circle of the lathe plane, from `fromDegrees` to `toDegrees`
// (0 is straight up), around `centre`.
void AddArc(std::vector<glm::vec2>& out, glm::vec2 centre, float radius, float fromDegrees, float toDegrees,
            int steps) {
    // Both ends are included, giving steps + 1 points; `steps` must be above 0 because it divides.
    // A start angle above the end angle walks the arc backwards, as HairCap does for its inner
    // side.
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps);
        out.push_back(centre + radius * glm::vec2(std::sin(a), std::cos(a)));
    }
}

// How finely a set is cut: counts of segments and rings are scaled by it,
// down to `least`.
struct Detail {
    float factor = 1.0f;
    // At the far factor of 0.55, 14 segments become 7.7, rounded to 8, and 4 rings become 2.2,
    // rounded to 2. The floor keeps small counts from collapsing to a flat shape.
    int operator()(int steps, int least = 3) const {
        return std::max(least, static_cast<int>(std::lround(static_cast<float>(steps) * factor)));
    }
};

// A smiling mouth seen from the front: a fat crescent, wider at the middle.
std::shared_ptr<engine::Mesh> Smile(Detail d) {
    std::vector<glm::vec2> outline;
    const int STEPS = d(10);
    for (int i = 0; i <= STEPS; ++i) { // lower lip, left to right
        const float a = glm::radians(200.0f + 140.0f * static_cast<float>(i) / STEPS);
        outline.push_back({0.075f * std::cos(a), 0.055f * std::sin(a)});
    }
    // Runs from right to left so that both curves form one loop without crossing. In the middle
    // (270 degrees) the lip is at -0.055 and this edge at -0.024, a thickness of 0.031; at the
    // corners it is under 0.003.
    for (int i = STEPS; i >= 0; --i) { // upper edge, a flatter curve back
        const float a = glm::radians(200.0f + 140.0f * static_cast<float>(i) / STEPS);
        outline.push_back({0.072f * std::cos(a), 0.012f * std::sin(a) - 0.012f});
    }
    return MeshFactory::Extrusion({.outline = outline, .depth = 0.03f, .smoothSides = true});
}

// A thin shell over the top and back of the head, opened at the face.
std::shared_ptr<engine::Mesh> HairCap(Detail d) {
    std::vector<glm::vec2> profile;
    // The outer side stands 0.022 outside the head's radius of 0.24, while the inner one, at
    // 0.235, lies just under its surface and leaves no gap. The arcs join at 112 degrees to form
    // the rim, and both touch the axis at 0.
    AddArc(profile, {0, 0}, 0.262f, 0.0f, 112.0f, d(5, 2));
    AddArc(profile, {0, 0}, 0.235f, 112.0f, 0.0f, d(3, 1));
    return MeshFactory::Lathe({.profile = profile, .segments = d(14)});
}

// The chest and shoulders: a barrel that narrows to the waist and rounds off
// at the shoulder line, flattened front to back by the object scale.
std::shared_ptr<engine::Mesh> Chest(Detail d) {
    // The profile starts and ends on the axis (x = 0), which closes the barrel without caps.
    // Detail changes only the segments here, so the far cut keeps the same silhouette.
    return MeshFactory::Lathe({.profile = {{0, -0.10f},
                                           {0.15f, -0.09f},
                                           {0.185f, 0.0f},
                                           {0.21f, 0.12f},
                                           {0.205f, 0.19f},
                                           {0.16f, 0.245f},
                                           {0.07f, 0.27f},
                                           {0, 0.272f}},
                               .segments = d(14)});
}

CharacterMeshes Build(Detail d) {
    const glm::vec4 white{1.0f};
    return {
        .pelvis = MeshFactory::UvSphere({.radius = 0.5f, .segments = d(12), .rings = d(8, 2)}),
        .belt = MeshFactory::Torus(
            {.radius = 0.165f, .tubeRadius = 0.028f, .segments = d(14), .tubeSegments = d(5)}),
        .belly = MeshFactory::UvSphere({.radius = 0.5f, .segments = d(12), .rings = d(8, 2)}),
        .chest = Chest(d),
        .neck = MeshFactory::Cylinder({.radius = 0.062f, .height = 0.14f, .segments = d(10)}),
        .head = MeshFactory::UvSphere({.radius = 0.24f, .segments = d(14), .rings = d(9, 2)}),
        .ear = MeshFactory::UvSphere({.radius = 0.05f, .segments = d(6), .rings = d(4, 2)}),
        .nose = MeshFactory::UvSphere({.radius = 0.042f, .segments = d(6), .rings = d(4, 2)}),
        .eyeWhite = MeshFactory::UvSphere({.radius = 0.056f, .segments = d(8), .rings = d(5, 2)}),
        .pupil = MeshFactory::UvSphere({.radius = 0.033f, .segments = d(6), .rings = d(4, 2)}),
        .glint = MeshFactory::UvSphere({.radius = 0.011f, .segments = d(5), .rings = d(3, 2)}),
        .brow = MeshFactory::Box({.size = {0.085f, 0.024f, 0.022f}}),
        .smile = Smile(d),
        .cheek = MeshFactory::UvSphere({.radius = 0.04f, .segments = d(6), .rings = d(4, 2)}),
        .hairCap = HairCap(d),
        .hairSpike = MeshFactory::Cone({.radius = 0.07f, .height = 0.16f, .segments = d(7), .smooth = false}),
        .hairBun = MeshFactory::UvSphere({.radius = 0.09f, .segments = d(10), .rings = d(6, 2)}),
        .beard = MeshFactory::UvSphere({.radius = 0.5f, .segments = d(12), .rings = d(7, 2)}),
        .moustache =
            MeshFactory::Capsule({.radius = 0.022f, .height = 0.11f, .segments = d(8), .capRings = d(3, 1)}),
        .upperArm =
            MeshFactory::Capsule({.radius = 0.072f, .height = 0.34f, .segments = d(8), .capRings = d(3, 1)}),
        .forearm =
            MeshFactory::Capsule({.radius = 0.058f, .height = 0.29f, .segments = d(8), .capRings = d(3, 1)}),
        .hand = MeshFactory::UvSphere({.radius = 0.075f, .segments = d(8), .rings = d(5, 2), .color = white}),
        .thumb = MeshFactory::UvSphere({.radius = 0.032f, .segments = d(6), .rings = d(4, 2)}),
        .thigh =
            MeshFactory::Capsule({.radius = 0.092f, .height = 0.46f, .segments = d(8), .capRings = d(3, 1)}),
        .shin =
            MeshFactory::Capsule({.radius = 0.078f, .height = 0.42f, .segments = d(8), .capRings = d(3, 1)}),
        .shoe = MeshFactory::Box({.size = {0.14f, 0.11f, 0.27f}, .bevel = 0.05f, .bevelSegments = 1}),
        // A sole and a heel with the arch between them: a raised foot, seen from
        // behind, shows the print of a shoe rather than one flat board.
        .sole = MeshFactory::Box({.size = {0.15f, 0.04f, 0.16f}, .bevel = 0.035f, .bevelSegments = 2}),
        .heel = MeshFactory::Box({.size = {0.13f, 0.05f, 0.085f}, .bevel = 0.02f, .bevelSegments = 2}),
        .shoulderPad = MeshFactory::UvSphere({.radius = 0.11f, .segments = d(10), .rings = d(6, 2)}),
        .spike = MeshFactory::Cone({.radius = 0.035f, .height = 0.12f, .segments = d(8)}),
    };
}

// The fields of a set in declaration order, to pair two sets up.
constexpr size_t FIELDS = 30;
static_assert(sizeof(CharacterMeshes) == FIELDS * sizeof(std::shared_ptr<engine::Mesh>),
              "a mesh was added to CharacterMeshes: list it in Fields too");
std::array<const std::shared_ptr<engine::Mesh>*, FIELDS> Fields(const CharacterMeshes& m) {
    return {&m.pelvis,    &m.belt,     &m.belly,    &m.chest,     &m.neck,        &m.head,
            &m.ear,       &m.nose,     &m.eyeWhite, &m.pupil,     &m.glint,       &m.brow,
            &m.smile,     &m.cheek,    &m.hairCap,  &m.hairSpike, &m.hairBun,     &m.beard,
            &m.moustache, &m.upperArm, &m.forearm,  &m.hand,      &m.thumb,       &m.thigh,
            &m.shin,      &m.shoe,     &m.sole,     &m.heel,      &m.shoulderPad, &m.spike};
}

} // namespace

const CharacterMeshes& CharacterMeshes::Get() {
    static const CharacterMeshes meshes = Build({});
    return meshes;
}

const std::shared_ptr<engine::Mesh>& CharacterMeshes::FarOf(const std::shared_ptr<engine::Mesh>& mesh) {
    static const auto far = [] {
        const CharacterMeshes& near = Get();
        const CharacterMeshes coarse = Build({.factor = 0.55f});
        const auto nearFields = Fields(near);
        const auto coarseFields = Fields(coarse);
        std::map<const engine::Mesh*, std::shared_ptr<engine::Mesh>> table;
        for (size_t i = 0; i < nearFields.size(); ++i) {
            // Copying the shared pointer keeps the coarse mesh alive after `coarse` goes out of
            // scope.
            table[nearFields[i]->get()] = *coarseFields[i];
        }
        return table;
    }();
    static const std::shared_ptr<engine::Mesh> none;
    // The key is the address, not the shape: a copy of one of Get()'s pointers is found, a coarse
    // mesh is not.
    const auto found = far.find(mesh.get());
    return found != far.end() ? found->second : none;
}

} // namespace content
