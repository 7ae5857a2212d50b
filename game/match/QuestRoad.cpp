/*
 * Prepares a road piece when it starts: wakes its opponents, then swaps in the summer materials
 * held by MainController unless the catalogue asks for snow. Without a catalogue or a match the
 * piece keeps its template look.
 */
#include "game/match/QuestRoad.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Bot.h"
#include "game/data/GameResources.h"
#include "game/fx/Fir.h"
#include "game/fx/Ground.h"
#include "game/match/MainController.h"

namespace game {

namespace {
// The fir mesh's second material is the one the seasons change (snow caps or leaves).
constexpr int FIR_SEASON_MATERIAL = 1;
} // namespace

void QuestRoad::OnStart() {
    WakeOpponents();
    const GameResources* catalogue = GameResources::instance.Get();
    if (catalogue && !catalogue->snowQuest) {
        ApplySummerLook();
    }
}

void QuestRoad::WakeOpponents() {
    engine::Random& random = engine::Engine::Current().random;
    for (const engine::Ref<Bot>& opponent : botList) {
        if (!opponent) {
            continue;
        }
        opponent->Object().SetActive(true);
        // The threshold is 1 - 0.85 = 0.15: a draw of 0.10 leaves the opponent standing, 0.60
        // makes it dance after 4 to 10 s.
        if (random.Value() > 1.0f - DANCE_CHANCE) {
            opponent->StartDancing(random.Range(MIN_DANCE_DELAY, MAX_DANCE_DELAY));
        }
    }
}

void QuestRoad::ApplySummerLook() {
    const MainController* match = MainController::instance.Get();
    if (!match) {
        return;
    }
    for (Fir* fir : Object().GetAllInChildren<Fir>(true)) {
        if (auto* renderer = fir->Get<engine::MeshRenderer>()) {
            // Only slot 1 changes; the fir's first material stays as it is.
            renderer->SetSharedMaterial(FIR_SEASON_MATERIAL, match->summerFirMaterial);
        }
    }
    if (Ground* ground = Object().GetInChildren<Ground>(true)) {
        if (auto* renderer = ground->Get<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(0, match->summerGroundMaterial);
        }
    }
}

void QuestRoad::DestroyItself(float delay) {
    // Even a delay of 0 goes through After, so a caller on this piece can finish before its object
    // goes.
    After(delay, [this] { GetWorld().Destroy(Object()); });
}

} // namespace game
