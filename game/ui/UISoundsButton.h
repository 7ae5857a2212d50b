#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Sprite;
} // namespace engine

namespace game {

// The sound on/off switch. Sits on a button with an Image, whose sprite
// shows the sound player's switch; the designer binds the button's click to
// OnButtonClicked. Without a sound player both do nothing.
class UISoundsButton : public engine::Component {
public:
    // Designer settings.
    std::shared_ptr<const engine::Sprite> onSprite;
    std::shared_ptr<const engine::Sprite> offSprite;

    // Shows onSprite while sound is enabled, else offSprite.
    void UpdateSprite();
    // Stores the opposite of the sound setting and updates the picture.
    void OnButtonClicked();

protected:
    void OnStart() override;
};

} // namespace game
