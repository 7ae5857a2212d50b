#pragma once

#include <memory>

namespace engine {
class Mesh;
class Transform;
class World;
} // namespace engine

namespace content {

// Six hats named HAT1..HAT6 (the hat skins' names), inactive, as the only
// children of `wearables`, whose origin is the centre of the head:
// a baseball cap, a top hat, a cowboy hat, a party cone, a crown and a
// horned helmet.
void BuildHats(engine::World& world, engine::Transform& wearables);

// The mesh of hat `index` (0..5, HAT1..HAT6) in the wearables' space,
// shared with every character: the skin shop paints its pictures from it.
std::shared_ptr<engine::Mesh> HatMesh(int index);

} // namespace content
