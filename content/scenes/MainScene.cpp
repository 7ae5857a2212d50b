#include "content/scenes/MainScene.h"

#include "content/arena/AimMeter.h"
#include "content/arena/ArenaProps.h"
#include "content/arena/CameraRig.h"
#include "content/arena/Fighters.h"
#include "content/arena/FruttyPedestal.h"
#include "content/audio/GameSounds.h"
#include "content/characters/RagdollLayout.h"
#include "content/environment/EnvironmentPalette.h"
#include "content/roads/RoadPieceBuilder.h"
#include "content/ui/Widgets.h"
#include "content/ui/screens/HouseAdvertLayout.h"
#include "content/ui/screens/PanelScreens.h"
#include "content/ui/screens/ResultScreens.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PanelCamera.h"
#include "game/camera/CameraMover.h"
#include "game/camera/FollowAcrossGround.h"
#include "game/combat/Bot.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerController.h"
#include "game/data/GameResources.h"
#include "game/fx/WinConfetti.h"
#include "game/match/CylinderBottom.h"
#include "game/match/CylinderTop.h"
#include "game/match/MainController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/shop/FruttySelectCylinder.h"
#include "game/shop/UIFrutties.h"
#include "game/ui/UIAiming.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHouseAdvert.h"

#include <glm/gtc/matrix_transform.hpp>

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
    glm::vec3 fruttyPedestal{1.5f, 0.95f, 0.4f}; // beside the player, where the frutty shop looks
};

constexpr ArenaLayout ARENA;

// The start of a quest.
struct QuestLayout {
    float runUp = 4.0f; // metres of the first piece behind the player
    CharacterDef hostLook{.name = "QuestHost",
                          .skinTone = {0.90f, 0.68f, 0.52f, 1},
                          .hairColor = {0.55f, 0.30f, 0.15f, 1},
                          .pantsColor = {0.55f, 0.25f, 0.45f, 1},
                          .hair = HairStyle::BUN,
                          // The host never fights: no ragdoll to carry along at every step.
                          .ragdoll = false};
    glm::vec3 hostPosition{-3.0f, 0, 3.5f};
    float hostYaw = 200.0f; // towards the player and the road ahead
};

const QuestLayout QUEST;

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
    static const auto top = MeshFactory::Cylinder({.radius = 0.5f, .height = 0.3f, .segments = 32});
    static const auto rim =
        MeshFactory::Torus({.radius = 0.5f, .tubeRadius = 0.06f, .segments = 32, .tubeSegments = 4});
    static const auto column = MeshFactory::Cylinder(
        {.radius = 0.12f, .topRadius = 0.46f, .height = 9.0f, .segments = 32, .capTop = false});
    const EnvironmentPalette& look = ENVIRONMENT_PALETTES[0];

    SceneObject& pedestal = world.Create(name, &parent);
    pedestal.GetTransform().SetLocalPosition(position);
    pedestal.GetTransform().SetLocalScale({ARENA.pedestalScale, 1, ARENA.pedestalScale});

    SceneObject& cap =
        AddMesh(world, &pedestal.GetTransform(), "Top", top, engine::Material::Make(look.pedestalTop));
    cap.GetTransform().SetLocalPosition({0, -0.15f, 0});
    cap.Add<game::CylinderTop>();
    SceneObject& edge =
        AddMesh(world, &pedestal.GetTransform(), "TopRim", rim, engine::Material::Make(look.pedestalTop));
    edge.GetTransform().SetLocalPosition({0, -0.02f, 0});
    edge.Add<game::CylinderTop>();

    SceneObject& body = AddMesh(world, &pedestal.GetTransform(), "Bottom", column,
                                engine::Material::Make(look.pedestalBottom));
    body.GetTransform().SetLocalPosition({0, -4.8f, 0});
    body.Add<game::CylinderBottom>();
    AddPedestalColliders(world, pedestal);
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
    const Cloud clouds[] = {{{-9, 2.5f, 14}, 1.6f}, {{10, 5, 20}, 2.2f}, {{-14, -3, 4}, 1.8f},
                            {{12, -1, 2}, 1.4f},    {{-6, 7, 26}, 2.6f}, {{6, -6, 16}, 2.0f}};
    // Four puffs merged into one mesh: one draw call per cloud.
    static const auto shape = [] {
        const glm::vec3 puffs[] = {
            {0, 0, 0}, {1.1f, -0.2f, 0.2f}, {-1.0f, -0.3f, -0.1f}, {0.4f, 0.5f, -0.3f}};
        const float scales[] = {1.0f, 0.75f, 0.7f, 0.65f};
        auto mesh = std::make_shared<engine::Mesh>();
        for (int i = 0; i < 4; ++i) {
            mesh->Append(*puff, glm::scale(glm::translate(glm::mat4(1.0f), puffs[i]), glm::vec3(scales[i])));
        }
        return mesh;
    }();
    int index = 0;
    for (const Cloud& c : clouds) {
        SceneObject& cloud = AddMesh(world, &parent, "Cloud" + std::to_string(index++), shape, white);
        cloud.GetTransform().SetLocalPosition(c.position);
        cloud.GetTransform().SetLocalScale(glm::vec3(c.size));
    }
}

// The opponents waiting on the far pedestal: the duel opponent, active, and
// the bosses, one of which the match controller swaps in on a boss level.
// The second boss has no ragdoll: it vanishes in a puff of smoke.
struct Opponents {
    BotFighter duel;
    std::vector<BotFighter> bosses{};
};

Opponents BuildOpponents(World& world, engine::Transform& parent, SceneObject& cylinder) {
    const BotSetup duel{.look = {.name = "Bot",
                                 .skinTone = {0.78f, 0.55f, 0.40f, 1},
                                 .hairColor = {0.12f, 0.09f, 0.08f, 1},
                                 .pantsColor = {0.28f, 0.28f, 0.32f, 1},
                                 .hair = HairStyle::SPIKY},
                        .cylinder = &cylinder};
    const BotSetup bosses[] = {
        {.look = {.name = "BossBrutus",
                  .scale = 1.35f,
                  .bulk = 1.3f,
                  .skinTone = {0.98f, 0.76f, 0.62f, 1},
                  .hairColor = {0.45f, 0.22f, 0.1f, 1},
                  .pantsColor = {0.2f, 0.2f, 0.24f, 1},
                  .shoeColor = {0.25f, 0.18f, 0.12f, 1},
                  .hair = HairStyle::BALD,
                  .facialHair = FacialHair::BEARD,
                  .shoulderPads = true,
                  .angryBrows = true},
         .cylinder = &cylinder,
         .specialName = "BRUTUS",
         .isBoss = true},
        {.look = {.name = "BossGiant",
                  .scale = 1.6f,
                  .bulk = 1.45f,
                  .skinTone = {0.62f, 0.82f, 0.48f, 1},
                  .hairColor = {0.30f, 0.16f, 0.36f, 1},
                  .pantsColor = {0.42f, 0.26f, 0.16f, 1},
                  .shoeColor = {0.30f, 0.22f, 0.14f, 1},
                  .hair = HairStyle::SPIKY,
                  .facialHair = FacialHair::MOUSTACHE,
                  .angryBrows = true,
                  .ragdoll = false},
         .cylinder = &cylinder,
         .specialName = "THE GIANT",
         .isBoss = true},
    };
    Opponents opponents{.duel = BuildBot(world, &parent, duel)};
    for (const BotSetup& boss : bosses) {
        opponents.bosses.push_back(BuildBot(world, &parent, boss));
        opponents.bosses.back().rig.root->SetActive(false);
    }
    for (BotFighter* bot : {&opponents.duel, &opponents.bosses[0], &opponents.bosses[1]}) {
        bot->rig.root->GetTransform().SetLocalPosition(ARENA.botPedestal);
        bot->rig.root->GetTransform().SetLocalEulerAngles({0, 180, 0}); // facing the player
    }
    return opponents;
}

} // namespace

void BuildMainScene(World& world) {
    // The camera rig comes first: its start-up (which parks the match in
    // WAITING) must run before the controller's, which opens the main menu.
    SceneObject& cameraObject = world.Create("Main Camera");
    auto& camera = cameraObject.Add<engine::Camera>();
    camera.fieldOfView = 52.0f;
    camera.farClipPlane = 300.0f;
    camera.SetLayerDrawn(engine::PanelCamera::INTERFACE_LAYER, false);
    camera.SetLayerDrawn(ADVERT_LAYER, false);
    game::CameraMover& rig = BuildCameraRig(world, camera, {});

    // Singletons: the catalogue, the sound player and the advert and analytics
    // services survive the scene; hub and controller live one level.
    world.Create("GameResources").Add<game::GameResources>();
    BuildSoundPlayer(world);
    world.Create("AdController").Add<game::AdController>();
    world.Create("AnalyticsController").Add<game::AnalyticsController>();
    if (!game::UIHouseAdvert::instance) {
        BuildHouseAdvert(world);
    }
    auto& hub = world.Create("UIController").Add<game::UIController>();
    auto& controller = world.Create("MainController").Add<game::MainController>();

    // Light.
    SceneObject& sun = world.Create("Directional Light");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.Add<engine::Light>();

    // A fighter's ragdoll must not shove its own running capsule.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Current()) {
        physics->SetLayerCollision(PLAYER_BODY_LAYER, FIGHTER_BONES_LAYER, false);
        // On a quest road the walls hold only the runner, a waiting opponent's
        // volume is there only to be run into, and a defeated one is left lying.
        for (int layer = 0; layer < 32; ++layer) {
            if (layer != PLAYER_BODY_LAYER) {
                physics->SetLayerCollision(ROAD_WALL_LAYER, layer, false);
                physics->SetLayerCollision(QUEST_OPPONENT_LAYER, layer, false);
            }
        }
        physics->SetLayerCollision(PLAYER_BODY_LAYER, game::PlayerController::DEFEATED_LAYER, false);
    }

    // The environment sphere around everything.
    static const auto sphere = MeshFactory::UvSphere({.radius = 1.0f, .segments = 16, .rings = 18});
    SceneObject& sky = AddMesh(world, nullptr, "EnvironmentSphere", sphere, nullptr);
    sky.GetTransform().SetLocalPosition({0, 0, ARENA.botPedestal.z * 0.5f});
    sky.GetTransform().SetLocalScale(glm::vec3(ARENA.skyRadius));
    sky.Add<game::FollowAcrossGround>().objectToFollow = &cameraObject;

    // Duel scenery: the two pedestals, the props between them and the opponents.
    SceneObject& duel = world.Create("DuelWrapper");
    SceneObject& playerCylinder =
        BuildPedestal(world, duel.GetTransform(), "PlayerCylinder", ARENA.playerPedestal);
    SceneObject& botCylinder = BuildPedestal(world, duel.GetTransform(), "BotCylinder", ARENA.botPedestal);
    BuildClouds(world, duel.GetTransform());
    const ArenaProps props =
        BuildArenaProps(world, duel.GetTransform(),
                        {.playerPosition = ARENA.playerPedestal, .botPosition = ARENA.botPedestal});
    const Opponents opponents = BuildOpponents(world, duel.GetTransform(), botCylinder);

    // The player stands outside the duel scenery: quests need it too.
    const PlayerFighter player = BuildPlayer(world, nullptr, {.cylinder = &playerCylinder});
    player.rig.root->GetTransform().SetLocalPosition(ARENA.playerPedestal);

    player.player->cameraMover = &rig;
    // The frutty shop's pedestal stands beside the player on every kind of level.
    game::FruttySelectCylinder& fruttyPedestal = BuildFruttyPedestal(world, nullptr, ARENA.fruttyPedestal);

    // Quest scenery: roads are laid under this from the starting point, which
    // lies a few steps behind the player; the host of the quest waits on the
    // first piece's shoulder.
    SceneObject& quest = world.Create("QuestWrapper");
    SceneObject& start = world.Create("StartingPoint", &quest.GetTransform());
    start.GetTransform().SetLocalPosition({0, 0, -QUEST.runUp});
    const BotFighter host = BuildBot(world, &quest.GetTransform(), {.look = QUEST.hostLook});
    host.rig.root->GetTransform().SetLocalPosition(QUEST.hostPosition);
    host.rig.root->GetTransform().SetLocalEulerAngles({0, QUEST.hostYaw, 0});
    host.rig.root->SetActive(false);

    // Interface, with the cover that fades away on the first entry after launch on top.
    SceneObject& canvasObject = world.Create("Canvas");
    // Laid out for a portrait phone; a landscape window shows it all, side space to spare.
    canvasObject.Add<engine::Canvas>().expand = true;
    hub.uiAiming = &BuildAimMeter(world, canvasObject.GetTransform());
    BuildPanelScreens(world, canvasObject.GetTransform(), hub);
    BuildResultScreens(world, canvasObject.GetTransform(), hub);
    if (auto* frutties = dynamic_cast<game::UIFrutties*>(hub.uiFrutties.Get())) {
        frutties->fruttySelectCylinder = &fruttyPedestal;
    }
    engine::Image& cover = AddImage(world, canvasObject.GetTransform(), "Backstage", FULL_RECT,
                                    {.color = {0.98f, 0.45f, 0.42f, 1}, .raycastTarget = true});
    hub.backstage = &cover.Object().Add<engine::CanvasGroup>();
    cover.Object().SetActive(false);

    controller.sphereRenderer = sky.Get<engine::MeshRenderer>();
    controller.duelWrapper = &duel;
    controller.questWrapper = &quest;
    controller.startingPoint = &start;
    controller.botObject = host.rig.root;
    controller.summerGroundMaterial = GetRoadMaterials().summerGround;
    controller.summerFirMaterial = GetRoadMaterials().summerCaps;
    controller.mainCamera = &camera;
    controller.playerSaver = props.playerSaver;
    controller.bossExplosion = props.bossExplosion;
    controller.prizeBoxWrapper = props.prizeBox;
    for (game::WinConfetti* confetti : world.FindAll<game::WinConfetti>(true)) {
        controller.playerWinConfettiList.emplace_back(confetti);
    }
    for (const BotFighter& boss : opponents.bosses) {
        controller.bossObjects.emplace_back(boss.rig.root);
    }
}

} // namespace content
