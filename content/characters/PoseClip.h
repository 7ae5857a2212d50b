#pragma once

#include "engine/animation/AnimationClip.h"

#include <glm/glm.hpp>

#include <initializer_list>
#include <memory>

namespace content {

// A whole-body pose: local Euler angles in degrees of every bone (Transform's
// z-x-y order) and the hips' offset from their bind position, in metres.
// The defaults are a relaxed stance. Reading the angles of a limb hanging
// down: x < 0 swings it forward, x > 0 back; z moves a right limb out to the
// right for z > 0 and a left limb out to the left for z < 0; an elbow or
// knee bends with x (forearm forward for x < 0, shin back for x > 0). On a
// spine, chest or head, x > 0 leans forward, y > 0 turns the right shoulder
// back, z > 0 leans to the character's left.
struct Pose {
    glm::vec3 hipsOffset{0.0f};
    glm::vec3 hips{0.0f};
    glm::vec3 spine{0.0f};
    glm::vec3 chest{0.0f};
    glm::vec3 neck{0.0f};
    glm::vec3 head{0.0f};
    glm::vec3 shoulderL{0.0f};
    glm::vec3 armL{0, 0, -7};
    glm::vec3 forearmL{-12, 0, 0};
    glm::vec3 handL{0.0f};
    glm::vec3 shoulderR{0.0f};
    glm::vec3 armR{0, 0, 7};
    glm::vec3 forearmR{-12, 0, 0};
    glm::vec3 handR{0.0f};
    glm::vec3 thighL{0.0f};
    glm::vec3 shinL{0.0f};
    glm::vec3 footL{0.0f};
    glm::vec3 thighR{0.0f};
    glm::vec3 shinR{0.0f};
    glm::vec3 footR{0.0f};
};

struct PoseKey {
    float time; // clip seconds
    Pose pose;
};

// A clip that keys every bone at each pose, so cross-fades between any two
// clips never fall back to the bind pose. A looping clip should end on the
// pose it starts with.
std::shared_ptr<engine::AnimationClip>
MakePoseClip(float duration, bool loop, std::initializer_list<PoseKey> keys,
             engine::Interpolation mode = engine::Interpolation::SMOOTH);

} // namespace content
