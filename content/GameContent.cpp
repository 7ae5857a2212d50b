#include "content/GameContent.h"

#include "content/environment/EnvironmentMaterials.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainScene.h"
#include "engine/core/Engine.h"
#include "game/match/Fps.h"

namespace content {

void RegisterGameContent(engine::Engine& engine) {
    RegisterEnvironmentMaterials(engine.resources);
    engine.scenes.Register(LOADING_SCENE, {.build = BuildLoadingScene});
    engine.scenes.Register(MAIN_SCENE, {.build = BuildMainScene});
}

void Boot(engine::Engine& engine) { engine.scenes.LoadNow(LOADING_SCENE); }

void AddFpsOverlay(engine::Engine& engine) {
    engine::SceneObject& overlay = engine.world.Create("Fps");
    overlay.Add<game::Fps>();
    engine.world.KeepAcrossLoads(overlay);
}

} // namespace content
