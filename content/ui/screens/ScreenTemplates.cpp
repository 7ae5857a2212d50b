/*
 * Registers the confetti template on the first request and loads it from the engine's resources on
 * every request. The check by path keeps a second caller from registering it again. The registered
 * function fills in the root object it is given: a point-sized rectangle, the pieces, and then the
 * two components that run the burst.
 */
#include "content/ui/screens/ScreenTemplates.h"

#include "content/ui/screens/UiConfettiBurst.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/UIConfettiExplosion.h"

#include <vector>

namespace content {

namespace {

constexpr const char* POPUP_CONFETTI_PATH = "Prefabs/UI/PopupConfetti";
constexpr int PIECES = 70;

} // namespace

engine::SceneObject* PopupConfettiTemplate() {
    engine::Resources& resources = engine::Engine::Current().resources;
    if (!resources.HasTemplate(POPUP_CONFETTI_PATH)) {
        resources.RegisterTemplate(POPUP_CONFETTI_PATH, [](engine::SceneObject& root) {
            static const std::vector<glm::vec4> palette{{1.0f, 0.32f, 0.4f, 1}, {1.0f, 0.82f, 0.2f, 1},
                                                        {0.3f, 0.82f, 1.0f, 1}, {0.45f, 0.9f, 0.35f, 1},
                                                        {0.8f, 0.45f, 1.0f, 1}, {1.0f, 0.58f, 0.2f, 1}};
            root.Add<engine::RectTransform>().sizeDelta = {0, 0};
            UiConfettiBurst::AddPieces(root.GetWorld(), root, PIECES, palette);
            root.Add<UiConfettiBurst>();
            root.Add<game::UIConfettiExplosion>();
        });
    }
    return resources.LoadTemplate(POPUP_CONFETTI_PATH);
}

} // namespace content
