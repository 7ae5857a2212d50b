#pragma once

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

// Shape descriptions for MeshFactory (designated initialisers welcome).
struct BoxDef {
    glm::vec3 size{1.0f};
    float bevel = 0.0f;    // radius of the rounded edges; 0 makes sharp edges
    int bevelSegments = 2; // steps across each rounded edge
    bool flat = false;     // faceted bevel (with 1 segment: a chamfered box)
    glm::vec4 color{1.0f};
};
// Lies in the xz plane and faces +y.
struct PlaneDef {
    glm::vec2 size{1.0f}; // along x and z
    int subdivisions = 1; // quads per side; more only helps vertex fog and lighting
    glm::vec4 color{1.0f};
};
struct SphereDef {
    float radius = 0.5f;
    int segments = 16; // around the y axis
    int rings = 10;    // from pole to pole
    bool flat = false;
    glm::vec4 color{1.0f};
};
struct IcosphereDef {
    float radius = 0.5f;
    int subdivisions = 1; // 0: 20 faces, each step multiplies them by 4
    bool flat = true;
    glm::vec4 color{1.0f};
};
// Also a truncated cone when topRadius differs from radius.
struct CylinderDef {
    float radius = 0.5f;     // at the bottom (y = -height / 2)
    float topRadius = -1.0f; // negative: same as radius
    float height = 1.0f;
    int segments = 16;
    bool capTop = true;
    bool capBottom = true;
    bool smooth = true; // false: one flat face per segment
    glm::vec4 color{1.0f};
};
// Apex at y = +height / 2.
struct ConeDef {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 16;
    bool capBottom = true;
    bool smooth = true;
    glm::vec4 color{1.0f};
};
struct CapsuleDef {
    float radius = 0.5f;
    float height = 2.0f; // end to end, both half spheres included
    int segments = 16;
    int capRings = 4; // rings in each half sphere
    glm::vec4 color{1.0f};
};
// Lies around the y axis.
struct TorusDef {
    float radius = 0.5f; // from the centre to the middle of the tube
    float tubeRadius = 0.15f;
    int segments = 24;     // around the y axis
    int tubeSegments = 10; // around the tube
    bool flat = false;
    glm::vec4 color{1.0f};
};
// Revolves `profile` around the y axis: x is the distance from the axis
// (>= 0), y the height, listed from one end to the other. A point on the
// axis closes that end. Corners sharper than `creaseDegrees` stay sharp.
struct LatheDef {
    std::vector<glm::vec2> profile;
    int segments = 16;
    bool smooth = true;
    float creaseDegrees = 50.0f;
    glm::vec4 color{1.0f};
};
// Extrudes a simple polygon of the xy plane (either winding, not closed
// by repeating the first point) along z, from -depth/2 to +depth/2.
struct ExtrusionDef {
    std::vector<glm::vec2> outline;
    float depth = 0.2f;
    bool caps = true;
    bool smoothSides = false; // round outlines: smooth across corners below creaseDegrees
    float creaseDegrees = 50.0f;
    glm::vec4 color{1.0f};
};

// Procedural low-poly primitives. Every shape is centred on the origin (a
// lathe and an extrusion keep the coordinates of their outline), sizes are in
// world units, round shapes stand on the y axis, and normals point outward
// with unit length. `color` becomes the vertex colour, which the material
// colour multiplies. Each call builds a new mesh; share it between renderers
// rather than building the same shape again.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const BoxDef& def);
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Plane(const PlaneDef& def = {});
    static std::shared_ptr<Mesh> UvSphere(const SphereDef& def = {});
    static std::shared_ptr<Mesh> Icosphere(const IcosphereDef& def = {});
    static std::shared_ptr<Mesh> Cylinder(const CylinderDef& def = {});
    static std::shared_ptr<Mesh> Cone(const ConeDef& def = {});
    static std::shared_ptr<Mesh> Capsule(const CapsuleDef& def = {});
    static std::shared_ptr<Mesh> Torus(const TorusDef& def = {});
    static std::shared_ptr<Mesh> Lathe(const LatheDef& def);
    static std::shared_ptr<Mesh> Extrusion(const ExtrusionDef& def);
};

} // namespace engine
