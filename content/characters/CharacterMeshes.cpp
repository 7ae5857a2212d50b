#include "content/characters/CharacterMeshes.h"

#include "engine/render/MeshFactory.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace content {

namespace {

using engine::MeshFactory;

// Points on a circle of the lathe plane, from `fromDegrees` to `toDegrees`
// (0 is straight up), around `centre`.
void AddArc(std::vector<glm::vec2>& out, glm::vec2 centre, float radius, float fromDegrees, float toDegrees,
            int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps);
        out.push_back(centre + radius * glm::vec2(std::sin(a), std::cos(a)));
    }
}

// A smiling mouth seen from the front: a fat crescent, wider at the middle.
std::shared_ptr<engine::Mesh> Smile() {
    std::vector<glm::vec2> outline;
    constexpr int STEPS = 10;
    for (int i = 0; i <= STEPS; ++i) { // lower lip, left to right
        const float a = glm::radians(200.0f + 140.0f * static_cast<float>(i) / STEPS);
        outline.push_back({0.075f * std::cos(a), 0.055f * std::sin(a)});
    }
    for (int i = STEPS; i >= 0; --i) { // upper edge, a flatter curve back
        const float a = glm::radians(200.0f + 140.0f * static_cast<float>(i) / STEPS);
        outline.push_back({0.072f * std::cos(a), 0.012f * std::sin(a) - 0.012f});
    }
    return MeshFactory::Extrusion({.outline = outline, .depth = 0.03f, .smoothSides = true});
}

// A thin shell over the top and back of the head, opened at the face.
std::shared_ptr<engine::Mesh> HairCap() {
    std::vector<glm::vec2> profile;
    AddArc(profile, {0, 0}, 0.262f, 0.0f, 112.0f, 5);
    AddArc(profile, {0, 0}, 0.235f, 112.0f, 0.0f, 3);
    return MeshFactory::Lathe({.profile = profile, .segments = 14});
}

// The chest and shoulders: a barrel that narrows to the waist and rounds off
// at the shoulder line, flattened front to back by the object scale.
std::shared_ptr<engine::Mesh> Chest() {
    return MeshFactory::Lathe({.profile = {{0, -0.10f},
                                           {0.15f, -0.09f},
                                           {0.185f, 0.0f},
                                           {0.21f, 0.12f},
                                           {0.205f, 0.19f},
                                           {0.16f, 0.245f},
                                           {0.07f, 0.27f},
                                           {0, 0.272f}},
                               .segments = 14});
}

CharacterMeshes Build() {
    const glm::vec4 white{1.0f};
    return {
        .pelvis = MeshFactory::UvSphere({.radius = 0.5f, .segments = 12, .rings = 8}),
        .belt =
            MeshFactory::Torus({.radius = 0.165f, .tubeRadius = 0.028f, .segments = 14, .tubeSegments = 5}),
        .belly = MeshFactory::UvSphere({.radius = 0.5f, .segments = 12, .rings = 8}),
        .chest = Chest(),
        .neck = MeshFactory::Cylinder({.radius = 0.062f, .height = 0.14f, .segments = 10}),
        .head = MeshFactory::UvSphere({.radius = 0.24f, .segments = 14, .rings = 9}),
        .ear = MeshFactory::UvSphere({.radius = 0.05f, .segments = 6, .rings = 4}),
        .nose = MeshFactory::UvSphere({.radius = 0.042f, .segments = 6, .rings = 4}),
        .eyeWhite = MeshFactory::UvSphere({.radius = 0.056f, .segments = 8, .rings = 5}),
        .pupil = MeshFactory::UvSphere({.radius = 0.033f, .segments = 6, .rings = 4}),
        .glint = MeshFactory::UvSphere({.radius = 0.011f, .segments = 5, .rings = 3}),
        .brow = MeshFactory::Box({.size = {0.085f, 0.024f, 0.022f}}),
        .smile = Smile(),
        .cheek = MeshFactory::UvSphere({.radius = 0.04f, .segments = 6, .rings = 4}),
        .hairCap = HairCap(),
        .hairSpike = MeshFactory::Cone({.radius = 0.07f, .height = 0.16f, .segments = 7, .smooth = false}),
        .hairBun = MeshFactory::UvSphere({.radius = 0.09f, .segments = 10, .rings = 6}),
        .beard = MeshFactory::UvSphere({.radius = 0.5f, .segments = 12, .rings = 7}),
        .moustache = MeshFactory::Capsule({.radius = 0.022f, .height = 0.11f, .segments = 8, .capRings = 3}),
        .upperArm = MeshFactory::Capsule({.radius = 0.072f, .height = 0.34f, .segments = 8, .capRings = 3}),
        .forearm = MeshFactory::Capsule({.radius = 0.058f, .height = 0.29f, .segments = 8, .capRings = 3}),
        .hand = MeshFactory::UvSphere({.radius = 0.075f, .segments = 8, .rings = 5, .color = white}),
        .thumb = MeshFactory::UvSphere({.radius = 0.032f, .segments = 6, .rings = 4}),
        .thigh = MeshFactory::Capsule({.radius = 0.092f, .height = 0.46f, .segments = 8, .capRings = 3}),
        .shin = MeshFactory::Capsule({.radius = 0.078f, .height = 0.42f, .segments = 8, .capRings = 3}),
        .shoe = MeshFactory::Box({.size = {0.14f, 0.11f, 0.27f}, .bevel = 0.05f, .bevelSegments = 1}),
        .sole = MeshFactory::Box({.size = {0.15f, 0.035f, 0.28f}}),
        .shoulderPad = MeshFactory::UvSphere({.radius = 0.11f, .segments = 10, .rings = 6}),
        .spike = MeshFactory::Cone({.radius = 0.035f, .height = 0.12f, .segments = 8}),
    };
}

} // namespace

const CharacterMeshes& CharacterMeshes::Get() {
    static const CharacterMeshes meshes = Build();
    return meshes;
}

} // namespace content
