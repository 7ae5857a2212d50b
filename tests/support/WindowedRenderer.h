#pragma once

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "tests/support/Rgb.h"

#include <memory>
#include <string>

namespace testing_support {

// A real window (under xvfb-run -a when there is no display) and a scene
// renderer on its context, for suites that draw through the whole window
// setup. One per suite: the context stays current throughout, and frames are
// read back before they are presented.
class WindowedRenderer {
public:
    WindowedRenderer(int width, int height);
    ~WindowedRenderer();
    WindowedRenderer(const WindowedRenderer&) = delete;
    WindowedRenderer& operator=(const WindowedRenderer&) = delete;

    // Null when no window could be opened; Error() says why.
    engine::Renderer* Renderer() const { return renderer_.get(); }
    const std::string& Error() const { return error_; }
    engine::Window& GetWindow() { return window_; }

    // The pixel at (x, y) from the top left, as the game addresses the screen.
    Rgb Pixel(int x, int y) const;
    Rgb Centre() const { return Pixel(width_ / 2, height_ / 2); }

private:
    int width_;
    int height_;
    engine::Window window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::string error_;
};

} // namespace testing_support
