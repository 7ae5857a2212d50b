#pragma once

#include <functional>

namespace engine {
class Transform;
}

namespace game {

// The side step both fighters dodge a frutty with: out along the world x axis
// and back to the middle of the pedestal, at constant speed.
class DodgeStep {
public:
    static constexpr float TIME = 0.4f; // seconds out, and as many back
    static constexpr float X = 1.6f;    // world x at the far end of the step

    // Steps `body` out to X and back to 0, then calls `done`. The tweens die
    // with the body's object, and `done` with them.
    static void Run(engine::Transform& body, std::function<void()> done);
};

} // namespace game
