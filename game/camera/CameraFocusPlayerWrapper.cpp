#include "game/camera/CameraFocusPlayerWrapper.h"

#include "engine/core/Engine.h"

namespace game {

void CameraFocusPlayerWrapper::OnStart() {
    defaultRotation = GetTransform().GetLocalEulerAngles();
}

void CameraFocusPlayerWrapper::AddedChild() {
    rotationTween.Kill(); // an endless sway nobody holds could never be stopped
    // Whole turns count, so a rotateTo past 180 swings the long way as designed.
    rotationTween =
        engine::Engine::Current()
            .tweens.Rotate(GetTransform(), {0.0f, rotateTo, 0.0f}, time, engine::RotateMode::BEYOND_360)
            .SetEase(engine::Ease::IN_OUT_QUAD)
            .SetLoops(-1, engine::LoopType::YOYO);
}

void CameraFocusPlayerWrapper::RemovedChild() {
    rotationTween.Kill();
    // Before the first frame the rest angles are not known yet, and the
    // wrapper has not moved from them either.
    if (Started()) {
        GetTransform().SetLocalEulerAngles(defaultRotation);
    }
}

} // namespace game
