#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class Random;

// A cheap particle effect: bursts and a steady rate of small particles
// thrown from a shape, pulled by gravity, slowed by drag, fading or shrinking
// out, drawn by the renderer with `material` (its colour times each
// particle's colour) as camera-facing quads or as copies of a small mesh
// (confetti: coloured rectangles that spin and flutter).
//
// Simulated in OnUpdate on scaled time (a paused game freezes its effects),
// with the engine's random source, so a seed replays the same particles.
// The particle storage is reserved up to maxParticles when the emitter is
// created (or the limit grows), and the drawn geometry's when it is first
// drawn, so steady frames never allocate.
// Lengths are world units, times seconds, angles degrees.
class ParticleEmitter : public Component {
public:
    enum class Shape {
        CONE,   // from a disc of `radius` around the local z axis, within `coneAngle` of +z
        SPHERE, // from inside a ball of `radius`, outwards
        BOX,    // from inside a box of `boxSize`, along +z
    };
    enum class RenderMode {
        BILLBOARD, // a square facing the camera, turned by the particle's z rotation
        MESH,      // `mesh` scaled by the size, turned in 3D
    };
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    // `count` particles at `time` seconds into each cycle.
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };
    // One live particle, in world space (or the emitter's space when not worldSpace).
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 rotation{0.0f};        // degrees
        glm::vec3 angularVelocity{0.0f}; // degrees per second
        glm::vec4 color{1.0f};
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
        float phase = 0.0f; // flutter phase, radians
    };

    // Designer settings.
    float duration = 1.0f; // length of one emission cycle
    bool looping = false;  // cycles again after `duration`; else emission stops then
    bool playOnEnable = true;
    int maxParticles = 500;    // further particles are not emitted
    float rateOverTime = 0.0f; // particles per second while emitting
    std::vector<Burst> bursts;

    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{0.1f, 0.1f};
    Range startRotation{0.0f, 0.0f}; // degrees, about each axis (z only for billboards)
    Range angularSpeed{0.0f, 0.0f};  // degrees per second
    glm::vec4 startColor{1.0f};      // a random blend between these two ...
    glm::vec4 startColorAlt{1.0f};
    std::vector<glm::vec4> palette; // ... or, when not empty, one of these

    glm::vec3 gravity{0.0f};       // units per second squared, in the particles' space
    float drag = 0.0f;             // per second: the speed decays as exp(-drag * t)
    float flutter = 0.0f;          // sideways sway speed (confetti)
    float flutterFrequency = 3.0f; // sways per second
    float endSizeFactor = 1.0f;    // size at the end of life, as a factor of the start size
    bool fadeOut = false;          // alpha falls to 0 over the last third of life
    bool worldSpace = true;        // particles stay where they were emitted when the emitter moves

    Shape shape = Shape::CONE;
    float coneAngle = 25.0f;
    float radius = 0.1f;
    glm::vec3 boxSize{1.0f};

    RenderMode renderMode = RenderMode::BILLBOARD;
    std::shared_ptr<Mesh> mesh;         // MESH mode
    std::shared_ptr<Material> material; // null: plain white, unlit
    bool visible = true;

    ParticleEmitter();
    ~ParticleEmitter() override;

    // Starts a new emission cycle (bursts again) unless one is running.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    void Clear() { particles_.clear(); }

    bool IsEmitting() const { return emitting_; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current emission cycle.
    float CycleTime() const { return static_cast<float>(cycleTime_); }

    // Advances the simulation by `dt` seconds (OnUpdate does it with the scaled delta).
    void Simulate(float dt);

    // For the renderer: the particles as triangles in world space, the
    // quads facing a camera with these world axes. Rebuilt in place (the
    // mesh keeps its storage) and marked changed on every call.
    const Mesh& BuildGeometry(const glm::vec3& cameraRight, const glm::vec3& cameraUp);
    // Whether the drawn particles need blending (fading, or a transparent material).
    bool NeedsBlending() const;

    // Every emitter enabled on an active object, of every world, unordered.
    static const std::vector<ParticleEmitter*>& Enabled();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    template <class> friend class RenderRegistry;

    void Spawn(Random& random, const glm::mat4& toSpace, const glm::mat3& turnToSpace);
    void Reserve();

    std::vector<Particle> particles_;
    Mesh geometry_;
    double cycleTime_ = 0.0;
    double emitDebt_ = 0.0; // fraction of a particle owed by the rate
    bool emitting_ = false;
    int registryIndex_ = -1;
};

} // namespace engine
