#include "game/match/Fps.h"

#include "engine/core/Engine.h"

#include <cstdio>

namespace game {

void Fps::OnUpdate() {
    // Smoothed so the numbers can be read; unscaled so a pause shows the real frame rate.
    deltaTime_ += (engine::Engine::Current().time.UnscaledDeltaTime() - deltaTime_) * 0.1f;
}

std::string Fps::Text() const {
    const float msec = deltaTime_ * 1000.0f;
    const float fps = deltaTime_ > 0.0f ? 1.0f / deltaTime_ : 0.0f;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", msec, fps);
    return text;
}

void Fps::OnGui(engine::Gui& gui) {
    const int width = gui.ScreenWidth();
    const int height = gui.ScreenHeight();
    const int fontSize = height * 2 / 100;
    gui.Label({0.0f, 0.0f, static_cast<float>(width), height * 0.02f}, Text(), fontSize,
              {0.0f, 0.0f, 0.5f, 1.0f});
}

} // namespace game
