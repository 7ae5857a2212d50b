#include "content/GameContent.h"

#include "content/audio/GameSounds.h"
#include "content/characters/SkinMaterials.h"
#include "content/environment/EnvironmentMaterials.h"
#include "content/roads/RoadPieces.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainScene.h"
#include "content/throwables/ThrowableTemplates.h"
#include "content/ui/screens/ScreenArt.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/match/Fader.h"
#include "game/match/Fps.h"
#include "game/services/SoundSingleton.h"
#include "game/ui/ProgressChoice.h"
#include "game/ui/SaveNotice.h"

namespace content {

namespace {

// How long the loading screen waits for a store another program holds.
constexpr int STORE_WAIT_MS = 4000;

} // namespace

void RegisterGameContent(engine::Engine& engine) {
    game::Fader::Install();
    RegisterEnvironmentMaterials(engine.resources);
    RegisterSkinMaterials(engine.resources);
    RegisterThrowables(engine.resources);
    RegisterSounds(engine.resources, engine.CacheDirectory());
    RegisterRoadPieces(engine.resources);
    engine.scenes.Register(LOADING_SCENE, {.build = BuildLoadingScene});
    // Register every template above this point: loading the main scene
    // asynchronously builds each of them once, a few per frame of the loading
    // wait, so that the first level never stalls on them.
    // First, while the loading screen shows: a store another program holds
    // (a backup) is waited for a few seconds more, so that the main scene
    // starts from the saved progress.
    std::vector<std::function<void()>> prepare = {
        [&engine] { engine.store->WaitForUnreadStore(STORE_WAIT_MS); }};
    for (const std::string& path : engine.resources.TemplatePaths("Prefabs")) {
        prepare.push_back([&engine, path] { engine.resources.LoadTemplate(path); });
    }
    // Sounds are synthesised and the screens' pictures painted on a thread of
    // their own meanwhile: nothing plays or shows them before the main scene.
    std::vector<std::function<void()>> aside = ScreenArtSteps(engine);
    for (const auto& clip :
         engine.resources.LoadAll<engine::AudioClip>(game::SoundSingleton::SOUNDS_FOLDER)) {
        aside.push_back([clip] { clip->Samples(); });
    }
    engine.scenes.Register(
        MAIN_SCENE,
        {.build = BuildMainScene, .prepare = std::move(prepare), .prepareAside = std::move(aside)});
}

void Boot(engine::Engine& engine) {
    engine::SceneObject& notice = engine.world.Create("SaveNotice");
    notice.Add<game::SaveNotice>();
    notice.Add<game::ProgressChoice>();
    engine.world.KeepAcrossLoads(notice);
    engine.scenes.LoadNow(LOADING_SCENE);
}

void AddFpsOverlay(engine::Engine& engine) {
    engine::SceneObject& overlay = engine.world.Create("Fps");
    overlay.Add<game::Fps>();
    engine.world.KeepAcrossLoads(overlay);
}

} // namespace content

namespace content {

void AddAutoPlayer(engine::Engine& engine, uint64_t seed, std::optional<float> skill) {
    engine::SceneObject& player = engine.world.Create("AutoPlayer");
    player.Add<game::AutoPlayer>(seed, skill);
    engine.world.KeepAcrossLoads(player);
}

} // namespace content
