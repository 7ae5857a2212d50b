/*
 * Fog is a global setting, so it is switched back on after this camera for the others.
 */
#include "game/match/DisableFog.h"

#include "engine/core/Engine.h"

namespace game {

void DisableFog::OnBeforeCameraRender(engine::Camera&) {
    engine::Engine::Current().renderSettings.fog = false;
}

void DisableFog::OnAfterCameraRender(engine::Camera&) {
    engine::Engine::Current().renderSettings.fog = true;
}

} // namespace game
