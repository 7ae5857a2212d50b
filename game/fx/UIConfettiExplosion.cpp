#include "game/fx/UIConfettiExplosion.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/services/SoundSingleton.h"

namespace game {

void UIConfettiExplosion::PlayExplosionSound() {
    const bool second = engine::Engine::Current().random.Range(0, 2) == 1;
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        sound->PlaySound(second ? "explosion2" : "explosion");
    }
}

void UIConfettiExplosion::OnCreate() {
    // The template itself is only read and copied; its copies are the bursts.
    if (!Object().IsTemplate()) {
        PlayExplosionSound();
    }
}

} // namespace game
