#pragma once

#include <string>

namespace engine {
class Engine;
}

// {"event":"presented","scene":...}: the first frame of each scene on screen,
// for start-up measurements. A windowed run traces it after the frame's buffer
// swap; a headless replay of a windowed run traces it after the same frames,
// so that the two traces agree line for line.
class PresentedTrace {
public:
    void AfterFrame(engine::Engine& engine);

private:
    std::string scene_;
};
