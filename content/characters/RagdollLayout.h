#pragma once

#include <map>
#include <string>

namespace engine {
class Ragdoll;
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace content {

// Render (and collision) layer of a fighter's bones, so its ragdoll bodies
// can be kept from pushing the fighter's own running capsule.
inline constexpr int FIGHTER_BONES_LAYER = 8;

// Adds a "Ragdoll" child to the character root with one capsule or sphere
// per main bone (hips, spine, head, upper and lower limbs), joined the
// classic way: cone-twist at the hips, neck and shoulders, hinges at the
// spine, knees and elbows. `bones` maps bone names to the character's bones.
engine::Ragdoll& AddRagdoll(engine::World& world, engine::SceneObject& root,
                            const std::map<std::string, engine::Transform*>& bones);

} // namespace content
