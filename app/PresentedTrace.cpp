/*
 * Emits a trace event after a frame when the active scene's name differs from the last one seen.
 */
#include "app/PresentedTrace.h"

#include "engine/core/Engine.h"

void PresentedTrace::AfterFrame(engine::Engine& engine) {
    if (scene_ != engine.scenes.ActiveScene()) {
        scene_ = engine.scenes.ActiveScene();
        engine.trace.Emit("presented", {{"scene", scene_}});
    }
}
