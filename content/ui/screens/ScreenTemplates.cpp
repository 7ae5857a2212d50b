#include "content/ui/screens/ScreenTemplates.h"

#include "content/ui/screens/UiConfetti.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteGenerator.h"

namespace content {

namespace {

engine::SceneObject* Load(const char* path, engine::ObjectBuilder builder) {
    engine::Resources& resources = engine::Engine::Current().resources;
    if (!resources.HasTemplate(path)) {
        resources.RegisterTemplate(path, std::move(builder));
    }
    return resources.LoadTemplate(path);
}

} // namespace

engine::SceneObject* UiConfettiTemplate() {
    return Load(UI_CONFETTI_PATH, [](engine::SceneObject& root) {
        root.Add<engine::RectTransform>().sizeDelta = {0, 0};
        root.Add<UiConfetti>();
    });
}

engine::SceneObject* FlyingCoinTemplate() {
    return Load(FLYING_COIN_PATH, [](engine::SceneObject& root) {
        static const auto coin = engine::SpriteGenerator::Coin(64);
        root.Add<engine::RectTransform>().sizeDelta = {80, 80};
        auto& image = root.Add<engine::Image>();
        image.sprite = coin;
        image.raycastTarget = false;
    });
}

} // namespace content
