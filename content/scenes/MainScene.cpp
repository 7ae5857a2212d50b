#include "content/scenes/MainScene.h"

#include "content/environment/EnvironmentPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/GameResources.h"
#include "game/fx/CylinderBottom.h"
#include "game/fx/CylinderTop.h"
#include "game/match/MainController.h"
#include "game/ui/UIController.h"

namespace content {

namespace {

using engine::MeshFactory;
using engine::SceneObject;
using engine::World;

// Where things stand in the arena (world units; the player looks along +z).
struct ArenaLayout {
    glm::vec3 playerPedestal{0, 0, 0};
    glm::vec3 botPedestal{0, 0, 11};
    float pedestalScale = 2.0f; // x and z; the match grows the one being aimed at
    float skyRadius = 70.0f;
    glm::vec3 cameraPosition{3.2f, 4.2f, -6.5f};
    glm::vec3 cameraTarget{0, 1.2f, 6.5f};
};

constexpr ArenaLayout ARENA;

SceneObject& AddMesh(World& world, engine::Transform* parent, const std::string& name,
                     std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    SceneObject& object = world.Create(name, parent);
    object.Add<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

// A pedestal: a thick rounded top the fighter stands on and a tapering column
// that fades into the fog below. Its x/z scale is what the match animates.
SceneObject& BuildPedestal(World& world, engine::Transform& parent, const std::string& name,
                           const glm::vec3& position) {
    static const auto top = MeshFactory::Cylinder({.radius = 0.5f, .height = 0.3f, .segments = 40});
    static const auto rim = MeshFactory::Torus({.radius = 0.5f, .tubeRadius = 0.06f, .segments = 40});
    static const auto column =
        MeshFactory::Cylinder({.radius = 0.36f, .topRadius = 0.46f, .height = 9.0f, .segments = 40, .capTop = false});
    const EnvironmentPalette& look = ENVIRONMENT_PALETTES[0];

    SceneObject& pedestal = world.Create(name, &parent);
    pedestal.GetTransform().SetLocalPosition(position);
    pedestal.GetTransform().SetLocalScale({ARENA.pedestalScale, 1, ARENA.pedestalScale});

    SceneObject& cap = AddMesh(world, &pedestal.GetTransform(), "Top", top, engine::Material::Make(look.pedestalTop));
    cap.GetTransform().SetLocalPosition({0, -0.15f, 0});
    cap.Add<game::CylinderTop>();
    SceneObject& edge = AddMesh(world, &pedestal.GetTransform(), "TopRim", rim, engine::Material::Make(look.pedestalTop));
    edge.GetTransform().SetLocalPosition({0, -0.02f, 0});
    edge.Add<game::CylinderTop>();

    SceneObject& body =
        AddMesh(world, &pedestal.GetTransform(), "Bottom", column, engine::Material::Make(look.pedestalBottom));
    body.GetTransform().SetLocalPosition({0, -4.8f, 0});
    body.Add<game::CylinderBottom>();
    return pedestal;
}

// Puffy low-poly clouds drifting around the arena, for depth.
void BuildClouds(World& world, engine::Transform& parent) {
    static const auto puff = MeshFactory::Icosphere({.radius = 1.0f, .subdivisions = 1});
    auto white = engine::Material::Make({1, 1, 1, 1});
    white->rim = 0.45f;
    struct Cloud {
        glm::vec3 position;
        float size;
    };
    const Cloud clouds[] = {{{-9, 2.5f, 14}, 1.6f}, {{10, 5, 20}, 2.2f},  {{-14, -3, 4}, 1.8f},
                            {{12, -1, 2}, 1.4f},    {{-6, 7, 26}, 2.6f}, {{6, -6, 16}, 2.0f}};
    int index = 0;
    for (const Cloud& c : clouds) {
        SceneObject& cloud = world.Create("Cloud" + std::to_string(index++), &parent);
        cloud.GetTransform().SetLocalPosition(c.position);
        const glm::vec3 puffs[] = {{0, 0, 0}, {1.1f, -0.2f, 0.2f}, {-1.0f, -0.3f, -0.1f}, {0.4f, 0.5f, -0.3f}};
        const float scales[] = {1.0f, 0.75f, 0.7f, 0.65f};
        for (int i = 0; i < 4; ++i) {
            SceneObject& p = AddMesh(world, &cloud.GetTransform(), "Puff", puff, white);
            p.GetTransform().SetLocalPosition(puffs[i] * c.size);
            p.GetTransform().SetLocalScale(glm::vec3(scales[i] * c.size));
        }
    }
}

} // namespace

void BuildMainScene(World& world) {
    // Singletons: the catalogue survives the scene; hub and controller live one level.
    world.Create("GameResources").Add<game::GameResources>();
    auto& hub = world.Create("UIController").Add<game::UIController>();
    auto& controller = world.Create("MainController").Add<game::MainController>();

    // Light and camera.
    SceneObject& sun = world.Create("Directional Light");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.Add<engine::Light>();

    SceneObject& cameraObject = world.Create("Main Camera");
    cameraObject.GetTransform().SetPosition(ARENA.cameraPosition);
    cameraObject.GetTransform().LookAt(ARENA.cameraTarget);
    auto& camera = cameraObject.Add<engine::Camera>();
    camera.fieldOfView = 52.0f;
    camera.farClipPlane = 300.0f;

    // The environment sphere around everything.
    static const auto sphere = MeshFactory::UvSphere({.radius = 1.0f, .segments = 48, .rings = 24});
    SceneObject& sky = AddMesh(world, nullptr, "EnvironmentSphere", sphere, nullptr);
    sky.GetTransform().SetLocalPosition({0, 0, ARENA.botPedestal.z * 0.5f});
    sky.GetTransform().SetLocalScale(glm::vec3(ARENA.skyRadius));

    // Duel scenery: the two pedestals.
    SceneObject& duel = world.Create("DuelWrapper");
    BuildPedestal(world, duel.GetTransform(), "PlayerCylinder", ARENA.playerPedestal);
    BuildPedestal(world, duel.GetTransform(), "BotCylinder", ARENA.botPedestal);
    BuildClouds(world, duel.GetTransform());

    // Quest scenery: roads are laid under this from the starting point.
    SceneObject& quest = world.Create("QuestWrapper");
    SceneObject& start = world.Create("StartingPoint", &quest.GetTransform());
    start.GetTransform().SetLocalPosition({0, 0, 0});

    // Interface, with the cover that fades away on the first entry after launch.
    SceneObject& canvasObject = world.Create("Canvas");
    canvasObject.Add<engine::Canvas>();
    engine::Image& cover = AddImage(world, canvasObject.GetTransform(), "Backstage", FULL_RECT,
                                    {.color = {0.98f, 0.45f, 0.42f, 1}, .raycastTarget = true});
    hub.backstage = &cover.Object().Add<engine::CanvasGroup>();
    cover.Object().SetActive(false);

    controller.sphereRenderer = sky.Get<engine::MeshRenderer>();
    controller.duelWrapper = &duel;
    controller.questWrapper = &quest;
    controller.startingPoint = &start;
    controller.mainCamera = &camera;
}

} // namespace content
