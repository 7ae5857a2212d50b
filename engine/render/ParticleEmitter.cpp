/*
 * Simulates small particles on the CPU and turns them into triangles. OnUpdate calls Simulate,
 * which ages and moves the live particles, works out how many new ones the bursts and the rate owe
 * for the elapsed time, and passes that number to Emit, which spawns them up to the limit.
 * BuildGeometry then rewrites one mesh from the particle list. Particles are stored either in
 * world space or in the emitter's space, and Emit and BuildGeometry must agree on which, so that
 * the emitter's transform is applied exactly once.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Registry = RenderRegistry<ParticleEmitter>;

constexpr float TWO_PI = 6.28318530718f;
// Moments this close to a cycle's end count as its end (float deltas add up unevenly).
constexpr double CYCLE_EPSILON = 1e-6;
constexpr size_t BILLBOARD_VERTICES = 4;

float Draw(Random& random, const ParticleEmitter::Range& range) {
    return random.Range(range.min, range.max);
}

} // namespace

ParticleEmitter::ParticleEmitter() = default;

ParticleEmitter::~ParticleEmitter() {
    Registry::Remove(this, registryIndex_);
}

const std::vector<ParticleEmitter*>& ParticleEmitter::Enabled() {
    return Registry::Items();
}

void ParticleEmitter::OnCreate() {
    Reserve();
}

void ParticleEmitter::OnEnable() {
    Registry::Add(this, registryIndex_);
    if (playOnEnable) {
        Play();
    }
}

void ParticleEmitter::OnDisable() {
    Registry::Remove(this, registryIndex_);
    // Clearing also resets the emitting flag, so Play starts a fresh cycle when the emitter is
    // enabled again.
    Stop(true);
}

void ParticleEmitter::OnUpdate() {
    Simulate(Engine::Current().time.DeltaTime());
}

void ParticleEmitter::Reserve() {
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleEmitter::Play() {
    if (emitting_) {
        return;
    }
    emitting_ = true;
    cycleTime_ = 0.0;
    emitDebt_ = 0.0;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0 || !Engine::Exists()) {
        return;
    }
    if (particles_.capacity() < static_cast<size_t>(maxParticles)) {
        Reserve();
    }
    Random& random = Engine::Current().random;
    // In local space the particles are stored untransformed and BuildGeometry applies the
    // emitter's matrix when drawing.
    const glm::mat4 toSpace = worldSpace ? GetTransform().LocalToWorld() : glm::mat4(1.0f);
    const glm::mat3 turn(toSpace);
    // Particles beyond the limit are dropped, not owed: with 480 alive and a limit of 500, a call
    // for 50 adds 20.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Spawn(random, toSpace, turn);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    // Age and move the live particles first; new ones start at the emitter this frame.
    const float keep = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
    const float swayStep = flutter * dt;
    const float sway = flutterFrequency * TWO_PI;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which makes removal cheap but does not keep the
            // order. The index stays put so that the moved particle is updated in this step too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        // The sway shifts the position directly and leaves the velocity alone, so drag does not
        // damp it. Each particle's own phase keeps them from swaying in step.
        if (swayStep != 0.0f) {
            const float angle = p.phase + p.age * sway;
            p.position.x += std::cos(angle) * swayStep;
            p.position.z += std::sin(angle) * swayStep;
        }
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    // The floor guarantees that every looping pass uses up some time; a zero duration would
    // otherwise never end the loop below.
    const double cycle = std::max(duration, 0.001f);
    double remaining = dt;
    int owed = 0;
    while (emitting_ && remaining > 0.0) {
        // The elapsed time is cut at cycle ends so that bursts fire in each cycle it touches. With
        // a looping duration of 1, a cycle time of 0.9 and a dt of 0.3, the first pass covers 0.9
        // to 1.0 and the second 0 to 0.2, where a burst at time 0 fires again.
        const double start = cycleTime_;
        // A cycle shortened while it ran ends at once.
        const double step = std::min(remaining, std::max(cycle - start, 0.0));
        const double end = start + step;
        for (const Burst& burst : bursts) {
            // The start is included and the end is not, so a burst on the boundary between two
            // steps fires once, in the later one.
            if (burst.time >= start && burst.time < end) {
                owed += burst.count;
            }
        }
        // The fraction is carried over, which keeps the average rate right at any frame length: 50
        // per second at a dt of 0.05 owes 2.5, so one step emits 2 and the next 3.
        emitDebt_ += rateOverTime * step;
        const double whole = std::floor(emitDebt_);
        owed += static_cast<int>(whole);
        emitDebt_ -= whole;
        cycleTime_ = end;
        remaining -= step;
        if (cycleTime_ >= cycle - CYCLE_EPSILON) {
            if (looping) {
                cycleTime_ = 0.0;
            } else {
                emitting_ = false;
            }
        }
    }
    // Runs even if the cycle has just ended, so what the last stretch owed is still emitted.
    Emit(owed);
}

// The order and number of random draws here decide what a given seed replays; adding or moving a
// draw changes every later particle.
void ParticleEmitter::Spawn(Random& random, const glm::mat4& toSpace, const glm::mat3& turnToSpace) {
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
    case Shape::CONE: {
        // The square root spreads points evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        const float r = radius * std::sqrt(random.Value());
        const float around = random.Range(0.0f, TWO_PI);
        position = {r * std::cos(around), r * std::sin(around), 0.0f};
        const float cosLimit = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
        // Drawing the cosine evenly, not the angle, avoids crowding around the axis. For a 60
        // degree cone cosLimit is 0.5, and a draw of 0.5 gives a cosine of 0.75, a tilt of about
        // 41 degrees.
        const float cosTilt = 1.0f - random.Value() * (1.0f - cosLimit);
        const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        const float turn = random.Range(0.0f, TWO_PI);
        direction = {sinTilt * std::cos(turn), sinTilt * std::sin(turn), cosTilt};
        break;
    }
    case Shape::SPHERE: {
        const float z = random.Range(-1.0f, 1.0f);
        const float around = random.Range(0.0f, TWO_PI);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(around), ring * std::sin(around), z};
        // The cube root does for the ball's volume what the square root does for the disc: a draw
        // of 0.125 lands at half the radius.
        position = direction * (radius * std::cbrt(random.Value()));
        break;
    }
    case Shape::BOX:
        position = {random.Range(-0.5f, 0.5f) * boxSize.x, random.Range(-0.5f, 0.5f) * boxSize.y,
                    random.Range(-0.5f, 0.5f) * boxSize.z};
        break;
    }
    Particle p;
    p.position = glm::vec3(toSpace * glm::vec4(position, 1.0f));
    const glm::vec3 turned = turnToSpace * direction;
    const float length = glm::length(turned);
    // Normalising keeps the emitter's scale out of the speed, though it does stretch the spawn
    // shape. A scale of zero falls back to the unturned direction.
    p.velocity = (length > 1e-6f ? turned / length : direction) * Draw(random, startSpeed);
    // The lower bound keeps BuildGeometry from dividing by a zero lifetime.
    p.lifetime = std::max(Draw(random, startLifetime), 1e-3f);
    p.size = Draw(random, startSize);
    // Braces evaluate the draws from left to right, which a constructor call in parentheses would
    // not promise.
    p.rotation = {Draw(random, startRotation), Draw(random, startRotation), Draw(random, startRotation)};
    p.angularVelocity = {Draw(random, angularSpeed), Draw(random, angularSpeed), Draw(random, angularSpeed)};
    if (palette.empty()) {
        p.color = glm::mix(startColor, startColorAlt, random.Value());
    } else {
        p.color = palette[random.Range(0, static_cast<int>(palette.size()))];
    }
    p.phase = random.Range(0.0f, TWO_PI);
    particles_.push_back(p);
}

bool ParticleEmitter::NeedsBlending() const {
    if (fadeOut || (material && material->IsTransparent())) {
        return true;
    }
    // A palette replaces both start colours when spawning, so their alpha does not count here.
    if (!palette.empty()) {
        return std::any_of(palette.begin(), palette.end(), [](const glm::vec4& c) { return c.a < 0.999f; });
    }
    return startColor.a < 0.999f || startColorAlt.a < 0.999f;
}

// The result is this emitter's own mesh: the next call, for instance for another camera,
// overwrites it.
const Mesh& ParticleEmitter::BuildGeometry(const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    std::vector<Mesh::Vertex>& vertices = geometry_.vertices;
    std::vector<uint32_t>& indices = geometry_.indices;
    vertices.clear();
    indices.clear();
    const glm::mat4 toWorld = worldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld();
    const bool meshes = renderMode == RenderMode::MESH && mesh && !mesh->vertices.empty();
    // Room for the most particles at once, taken the first time it is drawn
    // (templates and headless runs never need it).
    const size_t most = static_cast<size_t>(std::max(maxParticles, ParticleCount()));
    vertices.reserve(most * (meshes ? mesh->vertices.size() : BILLBOARD_VERTICES));
    indices.reserve(most * (meshes ? mesh->indices.size() : 6));
    const glm::vec3 facing = glm::normalize(glm::cross(cameraUp, cameraRight));
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        // Size changes linearly with age: 0.2 with an end factor of 0.5 is 0.15 halfway through
        // life.
        const float size = p.size * (1.0f + (endSizeFactor - 1.0f) * t);
        glm::vec4 color = p.color;
        if (fadeOut) {
            color.a *= std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
        }
        const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        const auto base = static_cast<uint32_t>(vertices.size());
        if (meshes) {
            const glm::quat turn(glm::radians(p.rotation));
            const glm::mat3 orient = glm::mat3(toWorld) * glm::mat3_cast(turn);
            for (const Mesh::Vertex& v : mesh->vertices) {
                const glm::vec3 n = orient * v.normal;
                const float nLength = glm::length(n);
                vertices.push_back({centre + orient * (v.position * size),
                                    nLength > 0.0f ? n / nLength : facing, v.color * color});
            }
            for (uint32_t index : mesh->indices) {
                indices.push_back(base + index);
            }
        } else {
            const float angle = glm::radians(p.rotation.z);
            const float half = size * 0.5f;
            // Rolls the camera's axes within their own plane, so the quad keeps facing the camera:
            // at 90 degrees right points along cameraUp and up along minus cameraRight.
            const glm::vec3 right = (std::cos(angle) * cameraRight + std::sin(angle) * cameraUp) * half;
            const glm::vec3 up = (-std::sin(angle) * cameraRight + std::cos(angle) * cameraUp) * half;
            vertices.push_back({centre - right - up, facing, color});
            vertices.push_back({centre + right - up, facing, color});
            vertices.push_back({centre + right + up, facing, color});
            vertices.push_back({centre - right + up, facing, color});
            // Counter-clockwise seen from the camera's side.
            const uint32_t quad[6] = {0, 2, 1, 0, 3, 2};
            for (uint32_t index : quad) {
                indices.push_back(base + index);
            }
        }
    }
    geometry_.MarkChanged();
    return geometry_;
}

} // namespace engine
