#pragma once

#include "engine/core/Component.h"

namespace game {

// Sits on a confetti burst template: every copy of the burst pops with one
// of the two explosion sounds as it is created.
class UIConfettiExplosion : public engine::Component {
public:
    // "explosion" or "explosion2", chosen with equal chance from the game's
    // random source (drawn even when there is no sound player, so the game's
    // draws do not depend on it).
    static void PlayExplosionSound();

protected:
    void OnCreate() override;
};

} // namespace game
