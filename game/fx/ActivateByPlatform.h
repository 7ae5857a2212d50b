#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps its object only on one kind of platform: with `android` set only
// on Android, otherwise only elsewhere; on the wrong one the object turns
// itself off before its first frame.
class ActivateByPlatform : public engine::Component {
public:
    // Designer settings.
    bool android = false;

protected:
    void OnStart() override;
};

} // namespace game
