#pragma once

namespace engine {
class Transform;
class World;
} // namespace engine

namespace game {
class UIAiming;
}

namespace content {

// The aim meter at the bottom of the screen, inactive until the hub opens
// it: a bar striped in the six grade zones (75 canvas units each side of the
// centre per zone, Var::aimingInterval), a pointer over the centre, and the
// swinging marker, a 3D stage on the interface layer drawn over the bar by
// a panel camera. The marker's local x is in canvas units.
game::UIAiming& BuildAimMeter(engine::World& world, engine::Transform& canvas);

} // namespace content
