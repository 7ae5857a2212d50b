/*
 * Keeps a button's picture in step with the sound player's setting, read at start and after each
 * click; no copy is held here.
 */
#include "game/ui/UISoundsButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/services/SoundSingleton.h"

namespace game {

void UISoundsButton::OnStart() {
    UpdateSprite();
}

void UISoundsButton::UpdateSprite() {
    const SoundSingleton* sound = SoundSingleton::instance.Get();
    if (engine::Image* image = Get<engine::Image>(); image && sound) {
        image->sprite = sound->SoundEnabled() ? onSprite : offSprite;
    }
}

void UISoundsButton::OnButtonClicked() {
    if (SoundSingleton* sound = SoundSingleton::instance.Get()) {
        // Changed first, because UpdateSprite reads the setting back from the player.
        sound->SetSoundEnabled(!sound->SoundEnabled());
        UpdateSprite();
    }
}

} // namespace game
