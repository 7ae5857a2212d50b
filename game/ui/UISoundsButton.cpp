#include "game/ui/UISoundsButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/data/Var.h"

namespace game {

void UISoundsButton::OnStart() {
    UpdateSprite();
}

void UISoundsButton::UpdateSprite() {
    if (engine::Image* image = Get<engine::Image>()) {
        image->sprite = SoundEnabled() ? onSprite : offSprite;
    }
}

void UISoundsButton::OnButtonClicked() {
    SetSoundEnabled(!SoundEnabled());
    UpdateSprite();
}

// The store key is the sound player's; reading it here keeps the switch
// honest in scenes that run without a sound player (tests, headless runs).
bool UISoundsButton::SoundEnabled() {
    const engine::SettingsStore* store = engine::Engine::Current().store.get();
    return !store || store->GetInt(Var::SOUND_ENABLED_KEY, 1) != 0;
}

void UISoundsButton::SetSoundEnabled(bool enabled) {
    if (engine::SettingsStore* store = engine::Engine::Current().store.get()) {
        store->SetInt(Var::SOUND_ENABLED_KEY, enabled ? 1 : 0);
    }
}

} // namespace game
