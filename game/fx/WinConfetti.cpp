/*
 * Queues the whole show in one call: the first burst goes off at once and the rest wait in
 * separate timers, each counted from that call. Objects left unset are skipped, though an unset
 * burst still plays its sound. The sprays are only told to stop emitting and stay active, so
 * particles already out can finish.
 */
#include "game/fx/WinConfetti.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/fx/UIConfettiExplosion.h"

namespace game {

namespace {

void Activate(const engine::Ref<engine::SceneObject>& object) {
    if (object) {
        object->SetActive(true);
    }
}

void StopEmitting(const engine::Ref<engine::SceneObject>& object) {
    if (!object) {
        return;
    }
    for (engine::ParticleEmitter* emitter : object->GetAllInChildren<engine::ParticleEmitter>()) {
        emitter->Stop();
    }
}

} // namespace

void WinConfetti::ShowConfetti() {
    Activate(confettiOne);
    const engine::Ref<engine::SceneObject> bursts[4] = {confettiTwo, confettiThree, confettiFour,
                                                        confettiFive};
    for (int i = 0; i < 4; ++i) {
        // The callback captures its own copy, because the array is gone once ShowConfetti returns.
        engine::Ref<engine::SceneObject> burst = bursts[i];
        After(BURST_TIMES[i], [burst] {
            UIConfettiExplosion::PlayExplosionSound();
            Activate(burst);
        });
    }
    After(SPRAY_TIME, [this] {
        Activate(confettiSpray1);
        Activate(confettiSpray2);
    });
    After(SPRAY_STOP_TIME, [this] {
        StopEmitting(confettiSpray1);
        StopEmitting(confettiSpray2);
    });
}

} // namespace game
