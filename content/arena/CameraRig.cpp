/*
 * Creates the objects a CameraMover steers by and hands it their addresses. The waypoints become
 * children of one object placed at the scene root, the sway component sits on another, and the
 * mover goes on the camera's own object. CameraRigDef supplies the numbers; the waypoint names
 * match the mover's fields, so a new viewpoint needs an entry in both the def and the wiring here.
 */
#include "content/arena/CameraRig.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFocusPlayerWrapper.h"
#include "game/camera/CameraMover.h"

namespace content {

namespace {

engine::SceneObject& Waypoint(engine::World& world, engine::Transform& parent, const char* name,
                              const Viewpoint& view) {
    engine::SceneObject& point = world.Create(name, &parent);
    point.GetTransform().SetPosition(view.position);
    // LookAt turns the point from where it stands, so the position has to be set first; swapped,
    // the angles would belong to the old place.
    point.GetTransform().LookAt(view.lookAt);
    return point;
}

} // namespace

game::CameraMover& BuildCameraRig(engine::World& world, engine::Camera& camera, const CameraRigDef& def) {
    // The mover reads the waypoints' local angles as world angles: keep their parent unturned.
    engine::SceneObject& waypoints = world.Create("CameraWaypoints");
    engine::Transform& w = waypoints.GetTransform();

    engine::SceneObject& focus = world.Create("CameraFocusPlayerWrapper");
    auto& sway = focus.Add<game::CameraFocusPlayerWrapper>();
    sway.rotateTo = def.swayTo;
    sway.time = def.swayTime;

    engine::SceneObject& cameraObject = camera.Object();
    // The same viewpoint as defaultWaypoint below, so the camera starts where that waypoint
    // stands, with no distance to cover.
    cameraObject.GetTransform().SetPosition(def.mainMenu.position);
    cameraObject.GetTransform().LookAt(def.mainMenu.lookAt);
    auto& mover = cameraObject.Add<game::CameraMover>();
    mover.smoothTime = def.smoothTime;
    mover.rotationTime = def.rotationTime;
    mover.playerFocusWrapper = &sway;
    mover.defaultWaypoint = &Waypoint(world, w, "defaultWaypoint", def.mainMenu);
    mover.lookAtPlayerWaypoint = &Waypoint(world, w, "lookAtPlayerWaypoint", def.player);
    mover.lookAtPlayersHeadWaypoint = &Waypoint(world, w, "lookAtPlayersHeadWaypoint", def.playersHead);
    mover.lookAtBotWaypoint = &Waypoint(world, w, "lookAtBotWaypoint", def.bot);
    mover.lookAtBothWaypoint = &Waypoint(world, w, "lookAtBothWaypoint", def.both);
    mover.lookAtBotFromDistanceWaypoint =
        &Waypoint(world, w, "lookAtBotFromDistanceWaypoint", def.botFromDistance);
    mover.lookAtFruttySelectWaypoint = &Waypoint(world, w, "lookAtFruttySelectWaypoint", def.fruttySelect);
    return mover;
}

} // namespace content
