#include "game/ui/ProgressChoice.h"

#include "engine/core/Engine.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"

#include <string>

namespace game {

namespace {

constexpr const char* LEVEL_KEY = "player_level";
constexpr const char* COINS_KEY = "player_coins";

bool Inside(const engine::ScreenRect& rect, glm::vec2 point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

std::string Summary(int level, int coins) {
    return "level " + std::to_string(level) + ", " + std::to_string(coins) + " coins";
}

} // namespace

bool ProgressChoice::Showing() const {
    const engine::Engine& eng = engine::Engine::Current();
    return eng.store && eng.store->HasFoundProgress();
}

engine::ScreenRect ProgressChoice::Button(int index, float width, float height) {
    return {width * 0.1f, height * (0.45f + 0.15f * static_cast<float>(index)), width * 0.8f, height * 0.1f};
}

void ProgressChoice::OnUpdate() {
    engine::Engine& eng = engine::Engine::Current();
    // The taps of the frame were sorted before this update: covering from
    // here on keeps the tap that answers the panel from reaching the game too.
    eng.touch.SetCovered(Showing());
    if (!Showing()) {
        return;
    }
    const float width = static_cast<float>(eng.ScreenWidth());
    const float height = static_cast<float>(eng.ScreenHeight());
    for (const engine::FingerEvent& finger : eng.input.FingerEvents()) {
        if (finger.kind != engine::FingerEvent::Kind::DOWN) {
            continue;
        }
        if (Inside(Button(0, width, height), finger.position)) {
            eng.store->KeepFoundProgress();
            eng.trace.Emit("progress_choice", {{"kept", "saved"}});
            // What the catalogue read at start was this run's; the saved
            // progress owns its own frutties and hats.
            if (GameResources* catalogue = GameResources::instance.Get()) {
                catalogue->throwableMap.Clear();
                catalogue->skinMap.Clear();
                catalogue->LoadFrutties();
                catalogue->LoadSkins();
                catalogue->BuildThrowableMap();
                catalogue->BuildSkinMap();
                Var::ChangeScene("MainScene", {0.05f, 0.05f, 0.05f, 1.0f}, 3.25f);
            }
            return;
        }
        if (Inside(Button(1, width, height), finger.position)) {
            eng.store->KeepSessionProgress();
            eng.trace.Emit("progress_choice", {{"kept", "session"}});
            return;
        }
    }
}

void ProgressChoice::OnDisable() {
    engine::Engine::Current().touch.SetCovered(false);
}

void ProgressChoice::OnGui(engine::Gui& gui) {
    if (!Showing()) {
        return;
    }
    const engine::SettingsStore& store = *engine::Engine::Current().store;
    const float width = static_cast<float>(gui.ScreenWidth());
    const float height = static_cast<float>(gui.ScreenHeight());
    const int fontSize = static_cast<int>(height * 0.026f);
    gui.DrawRect({0.0f, 0.0f, width, height}, {0.0f, 0.0f, 0.0f, 0.75f});
    gui.Label({width * 0.1f, height * 0.33f, width * 0.8f, static_cast<float>(fontSize)}, TITLE, fontSize,
              {1.0f, 0.85f, 0.3f, 1.0f});
    const std::string labels[] = {
        "Keep it: " + Summary(store.GetFoundInt(LEVEL_KEY, 1), store.GetFoundInt(COINS_KEY, 0)),
        "Keep this run: " + Summary(store.GetInt(LEVEL_KEY, 1), store.GetInt(COINS_KEY, 0)),
    };
    for (int index = 0; index < 2; ++index) {
        const engine::ScreenRect button = Button(index, width, height);
        gui.DrawRect(button, {0.2f, 0.55f, 0.25f, 1.0f});
        gui.Label({button.x + fontSize * 0.6f, button.y + (button.height - fontSize) * 0.5f, button.width,
                   static_cast<float>(fontSize)},
                  labels[index], fontSize, {1.0f, 1.0f, 1.0f, 1.0f});
    }
}

} // namespace game
