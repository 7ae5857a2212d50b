#include "game/match/MainController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/GameResources.h"
#include "game/data/Var.h"
#include "game/fx/CylinderBottom.h"
#include "game/fx/CylinderTop.h"
#include "game/match/LevelGenerator.h"
#include "game/ui/UIController.h"

namespace game {

engine::Ref<MainController> MainController::instance;

namespace {

engine::Engine& Eng() { return engine::Engine::Current(); }

template <class Fn>
void WithHub(Fn&& fn) {
    if (UIController* hub = UIController::instance.Get()) {
        fn(*hub);
    }
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

} // namespace

void MainController::OnCreate() {
    if (instance) {
        GetWorld().Destroy(Object());
        return;
    }
    instance = this;
}

void MainController::OnStart() {
    Eng().time.SetTargetFrameRate(60);
    Eng().renderSettings.fogDensity = 0.0f;

    roadList = LevelGenerator::GenerateLevel();

    if (!Var::GetGdprShown()) {
        // Stored before the panel opens: a crash while it shows must not show it again.
        Var::SetGdprShown(true);
        WithHub([](UIController& hub) { hub.ShowGdprMenu(); });
    }

    ChooseLevelKind();

    if (questLevel) {
        PrepareQuestScenery();
    } else {
        SetActive(questWrapper, false);
    }

    Eng().tweens.DelayedCall(0.5f, [] { WithHub([](UIController& hub) { hub.ShowMain(); }); })
        .SetLink(GetLifetime());
    gameState = GameState::MAIN_MENU;

    ShowReward();
    SetEnvironment();
}

void MainController::OnUpdate() {
    if (Eng().input.GetKeyDown(engine::Key::ESCAPE)) {
        WithHub([](UIController& hub) { hub.ShowQuit(); });
    }
}

void MainController::ChooseLevelKind() {
    const int cooldown = Var::GetBossCooldown();
    const char* kind;
    if (cooldown > 0) {
        Var::SetBossCooldown(cooldown - 1);
        SetActive(botObject, true);
        duelLevel = false;
        questLevel = true;
        SetActive(duelWrapper, false);
        if (GameResources* catalogue = GameResources::instance.Get()) {
            catalogue->snowQuest = !catalogue->snowQuest;
        }
        kind = "QUEST";
    } else {
        Var::SetBossCooldown(Eng().random.Range(Var::minBossCooldown, Var::maxBossCooldown));
        if (Var::GetLastTimeBoss()) {
            duelLevel = true;
            bossLevel = false;
            Var::SetLastBattleBoss(false);
            kind = "DUEL";
        } else {
            SetActive(botObject, false);
            if (!bossObjects.empty()) {
                SetActive(bossObjects[Eng().random.Range(0, static_cast<int>(bossObjects.size()))], true);
            }
            duelLevel = false;
            bossLevel = true;
            Var::SetLastBattleBoss(true);
            kind = "BOSS";
        }
    }
    Eng().trace.Emit("level", {{"kind", kind}});
}

void MainController::PrepareQuestScenery() {
    SetActive(questWrapper, true);
    AddNextRoad();
    if (engine::MeshRenderer* sphere = sphereRenderer.Get()) {
        Eng().tweens.MoveY(sphere->GetTransform(), 0.0f, 2.0f);
    }
    Eng().tweens.Value(0.0f, 0.005f, 1.0f, [](float density) { Eng().renderSettings.fogDensity = density; })
        .SetLink(GetLifetime());
}

void MainController::ShowReward() {
    const int cooldown = Var::GetRewardCooldown();
    if (cooldown > 0) {
        Var::SetRewardCooldown(cooldown - 1);
        return;
    }
    WithHub([](UIController& hub) { hub.ShowReward(); });
    Var::SetRewardCooldown(Eng().random.Range(Var::minRewardCooldown, Var::maxRewardCooldown));
}

void MainController::SetEnvironment() {
    const int cooldown = Var::GetEnvironmentCooldown();
    if (cooldown <= 0) {
        Var::SetEnvironmentCooldown(Var::environmentCooldown);
        Var::SetCurrentEnvironment(Var::GetCurrentEnvironment() + 1);
    } else {
        Var::SetEnvironmentCooldown(cooldown - 1);
    }

    GameResources* catalogue = GameResources::instance.Get();
    if (!catalogue || catalogue->environmentList.empty()) {
        return;
    }
    const int count = static_cast<int>(catalogue->environmentList.size());
    const int stored = Var::GetCurrentEnvironment();
    const int index = stored < count ? stored : Eng().random.Range(0, count);
    const EnvironmentType type = catalogue->environmentList[index];
    ApplyEnvironment(type);
    Eng().trace.Emit("environment", {{"index", index}, {"type", std::string(ToString(type))}});
}

void MainController::ApplyEnvironment(EnvironmentType type) {
    GameResources& catalogue = *GameResources::instance;
    if (engine::MeshRenderer* sphere = sphereRenderer.Get()) {
        sphere->SetSharedMaterial(0, catalogue.GetSphereMaterialByType(type));
    }
    if (auto background = catalogue.GetBackgroundMaterialByType(type)) {
        if (engine::Camera* camera = mainCamera.Get()) {
            camera->backgroundColor = background->color;
        }
        Eng().renderSettings.fogColor = background->color;
    }
    auto top = catalogue.GetCylinderTopMaterialByType(type);
    for (CylinderTop* marker : GetWorld().FindAll<CylinderTop>()) {
        if (auto* renderer = marker->Get<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(0, top);
        }
    }
    auto bottom = catalogue.GetCylinderBottomMaterialByType(type);
    for (CylinderBottom* marker : GetWorld().FindAll<CylinderBottom>()) {
        if (auto* renderer = marker->Get<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(0, bottom);
        }
    }
}

std::string MainController::GetNextRoadName() {
    std::string name = currentRoad < static_cast<int>(roadList.size()) ? roadList[currentRoad] : std::string();
    ++currentRoad;
    return name;
}

void MainController::AddNextRoad() {
    // The first piece goes to the starting point; later pieces attach to the
    // current piece's anchor, which the road component provides.
    engine::SceneObject* anchor = currentQuestRoad ? nullptr : startingPoint.Get();
    if (!anchor) {
        return;
    }
    const std::string name = GetNextRoadName();
    if (name.empty()) {
        return;
    }
    engine::Log::Write(name);
    GameResources* catalogue = GameResources::instance.Get();
    engine::SceneObject* templ = catalogue ? catalogue->GetRoad(name) : nullptr;
    if (!templ) {
        return;
    }
    engine::Transform* parent = questWrapper ? &questWrapper->GetTransform() : nullptr;
    engine::SceneObject& road = GetWorld().Spawn(*templ, parent, anchor->GetTransform().GetPosition(),
                                                 anchor->GetTransform().GetRotation());
    if (!currentQuestRoad) {
        currentQuestRoad = &road;
    }
}

} // namespace game
