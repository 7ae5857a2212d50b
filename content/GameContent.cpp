#include "content/GameContent.h"

#include "content/characters/SkinMaterials.h"
#include "content/environment/EnvironmentMaterials.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainScene.h"
#include "content/throwables/ThrowableTemplates.h"
#include "engine/core/Engine.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/match/Fps.h"

namespace content {

void RegisterGameContent(engine::Engine& engine) {
    RegisterEnvironmentMaterials(engine.resources);
    RegisterSkinMaterials(engine.resources);
    RegisterThrowables(engine.resources);
    engine.scenes.Register(LOADING_SCENE, {.build = BuildLoadingScene});
    // Register every template above this point: loading the main scene
    // asynchronously builds each of them once, one per
    // frame, so that the first level never stalls on them and the logo fills honestly.
    std::vector<std::function<void()>> prepare;
    for (const std::string& path : engine.resources.TemplatePaths("Prefabs")) {
        prepare.push_back([&engine, path] { engine.resources.LoadTemplate(path); });
    }
    engine.scenes.Register(MAIN_SCENE, {.build = BuildMainScene, .prepare = std::move(prepare)});
}

void Boot(engine::Engine& engine) {
    engine.scenes.LoadNow(LOADING_SCENE);
}

void AddFpsOverlay(engine::Engine& engine) {
    engine::SceneObject& overlay = engine.world.Create("Fps");
    overlay.Add<game::Fps>();
    engine.world.KeepAcrossLoads(overlay);
}

} // namespace content

namespace content {

void AddAutoPlayer(engine::Engine& engine, uint64_t seed) {
    engine::SceneObject& player = engine.world.Create("AutoPlayer");
    player.Add<game::AutoPlayer>(seed);
    engine.world.KeepAcrossLoads(player);
}

} // namespace content
