#include "content/arena/AimMeter.h"

#include "content/ui/PanelStage.h"
#include "content/ui/Widgets.h"
#include "content/ui/screens/ScreenStyle.h"
#include "engine/core/World.h"
#include "engine/ui/PanelCamera.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/AimerMover.h"
#include "game/data/Var.h"
#include "game/ui/UIAiming.h"

#include <array>

namespace content {

namespace {

// Canvas units; the marker swings between -SWING and +SWING, past the WORST border.
constexpr float SWING = 450.0f;
constexpr float BAR_Y = -40.0f;
// Where the 3D stage hangs in the world: far from the arena, one world unit per 100 canvas units.
constexpr glm::vec3 STAGE_POSITION{0, -600.0f, 0};
constexpr float STAGE_SCALE = 0.01f;
// The frutty copy's size in the marker, relative to a frutty in the hand.
constexpr float FRUTTY_SCALE = 330.0f;

// Zones from the outside in, each drawn over the previous one: red misses
// at the ends to the bright centre of a perfect throw.
void BuildZones(engine::World& world, engine::Transform& bar) {
    constexpr std::array<glm::vec4, 6> colors{{{0.93f, 0.26f, 0.30f, 1},
                                               {1.0f, 0.55f, 0.22f, 1},
                                               {1.0f, 0.84f, 0.25f, 1},
                                               {0.70f, 0.90f, 0.30f, 1},
                                               {0.32f, 0.82f, 0.38f, 1},
                                               {0.55f, 1.0f, 0.75f, 1}}};
    const float interval = static_cast<float>(game::Var::aimingInterval);
    for (int zone = 0; zone < 6; ++zone) {
        const float halfWidth = zone == 0 ? SWING : interval * static_cast<float>(6 - zone);
        AddImage(world, bar, "Zone", {.size = {2 * halfWidth, 84}},
                 {.color = colors[zone], .shape = engine::Image::Shape::ROUNDED_RECT, .cornerRadius = 42});
    }
}

} // namespace

game::UIAiming& BuildAimMeter(engine::World& world, engine::Transform& canvas) {
    engine::SceneObject& meter =
        AddRect(world, canvas, "UIAiming",
                {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 380}, .size = {1000, 320}});
    auto& aiming = meter.Add<game::UIAiming>();
    engine::Transform& m = meter.GetTransform();

    // Bar and pointer.
    engine::Image& bar = AddImage(world, m, "Background", {.position = {0, BAR_Y}, .size = {960, 120}},
                                  {.color = {0.22f, 0.14f, 0.38f, 0.92f},
                                   .shape = engine::Image::Shape::ROUNDED_RECT,
                                   .cornerRadius = 60,
                                   .dropShadow = true});
    BuildZones(world, bar.Object().GetTransform());
    engine::Image& pointer =
        AddImage(world, m, "Triangle", {.position = {0, BAR_Y + 105}, .size = {80, 80}},
                 {.sprite = PlayMarkSprite(), .preserveAspect = true}); // painted once, shared
    pointer.Object().GetTransform().SetLocalEulerAngles({0, 0, 180});   // tip down, at the centre
    engine::SceneObject& panel = AddRect(world, m, "AimPanel", FULL_RECT);

    // The 3D stage with the swinging marker; its x runs in canvas units.
    engine::SceneObject& stage = AddPanelStage(world, m, panel,
                                               {.stageName = "AimStage",
                                                .cameraName = "AimCamera",
                                                .position = STAGE_POSITION,
                                                .scale = STAGE_SCALE});
    engine::SceneObject& marker = world.Create("Marker", &stage.GetTransform());
    marker.GetTransform().SetLocalPosition({-SWING, BAR_Y, 0});
    auto& mover = marker.Add<game::AimerMover>();
    mover.moveX = true;
    mover.moveTo = {SWING, 0, 0};
    engine::SceneObject& inner = world.Create("Inner", &marker.GetTransform());
    inner.GetTransform().SetLocalScale(glm::vec3(FRUTTY_SCALE));
    inner.GetTransform().SetLocalEulerAngles({-10, 180, 0}); // face the panel camera

    for (engine::SceneObject* object : {&marker, &inner}) {
        object->SetLayer(engine::PanelCamera::INTERFACE_LAYER);
    }

    aiming.backgroundWrapper = &bar.Object();
    aiming.triangle = &pointer.Object();
    aiming.fruttyWrapper = &marker;
    aiming.fruttyWrapperInner = &inner;
    aiming.aimerMover = &mover;
    meter.SetActive(false);
    return aiming;
}

} // namespace content
