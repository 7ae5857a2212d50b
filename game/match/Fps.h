#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

// A debugging overlay of the smoothed frame time, "16.7 ms (60 fps)", at the
// top left of the screen. Put it on any object of a scene.
class Fps : public engine::Component {
public:
    // The text the next GUI pass draws.
    std::string Text() const;

protected:
    void OnUpdate() override;
    void OnGui(engine::Gui& gui) override;

private:
    float deltaTime_ = 0.0f; // smoothed unscaled frame time, seconds
};

} // namespace game
