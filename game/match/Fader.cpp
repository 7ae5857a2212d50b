#include "game/match/Fader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/data/Var.h"

#include <algorithm>

namespace game {

namespace {
// Beyond 1 and 0, so the approach reaches the end tests instead of creeping
// towards them forever.
constexpr float OUT_TARGET = 1.1f;
constexpr float IN_TARGET = -0.1f;
} // namespace

void Fader::Install() {
    Var::SetSceneChanger(&Fader::FadeTo);
}

void Fader::FadeTo(const std::string& scene, glm::vec4 col, float damp) {
    engine::SceneObject& object = engine::Engine::Current().world.Create("Fader");
    Fader& fader = object.Add<Fader>();
    fader.fadeScene = scene;
    fader.fadeColor = col;
    fader.fadeDamp = damp;
    fader.start = true;
}

void Fader::OnEnable() {
    loadedSubscription_ = engine::Engine::Current().scenes.SubscribeLoaded(
        [this](const std::string& scene) { OnLevelFinishedLoading(scene); });
}

void Fader::OnDisable() {
    if (loadedSubscription_ != 0) {
        engine::Engine::Current().scenes.UnsubscribeLoaded(loadedSubscription_);
        loadedSubscription_ = 0;
    }
}

void Fader::OnLevelFinishedLoading(const std::string&) {
    isFadeIn = true;
}

void Fader::OnGui(engine::Gui& gui) {
    if (!start) {
        return;
    }
    const glm::vec4 tint = gui.Color();
    gui.SetColor({tint.r, tint.g, tint.b, alpha});
    gui.DrawRect({0.0f, 0.0f, static_cast<float>(gui.ScreenWidth()), static_cast<float>(gui.ScreenHeight())},
                 fadeColor);
    gui.SetColor(tint);

    engine::Engine& engine = engine::Engine::Current();
    // Unscaled: a level may end while the game is paused (time scale 0), and
    // the fade must still run; the GUI pass itself runs every frame regardless.
    const float factor = std::clamp(fadeDamp * engine.time.UnscaledDeltaTime(), 0.0f, 1.0f);
    alpha += ((isFadeIn ? IN_TARGET : OUT_TARGET) - alpha) * factor;

    if (alpha >= 1.0f && !isFadeIn) {
        // The switch happens at the end of this frame; the frames until the
        // loaded notification must not ask again.
        if (!loadRequested_) {
            loadRequested_ = true;
            engine.scenes.Load(fadeScene);
            engine.world.KeepAcrossLoads(Object());
        }
    } else if (alpha <= 0.0f && isFadeIn) {
        engine.world.Destroy(Object());
    }
}

} // namespace game
