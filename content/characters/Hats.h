#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace content {

// Six hats named HAT1..HAT6 (the hat skins' names), inactive, as the only
// children of `wearables`, whose origin is the centre of the head:
// a baseball cap, a top hat, a cowboy hat, a party cone, a crown and a
// horned helmet.
void BuildHats(engine::World& world, engine::Transform& wearables);

} // namespace content
