#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A hidden window that only owns a GL 3.3 core context, and an off-screen
// RGBA8 framebuffer of the test's size so the pixels read back are well
// defined whatever the display. One per test suite: it initialises SDL video
// and quits it again when destroyed, and the context stays current throughout.
// Setup failures are reported as test failures; Ready() tells whether tests
// can draw at all.
class OffscreenGl {
public:
    // `depthStencil` adds a 24/8 depth-stencil attachment for 3D drawing.
    OffscreenGl(int width, int height, const std::string& title, bool depthStencil = false);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // False when the context could not be created (no display).
    bool Ready() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Binds the framebuffer for drawing and reading, with a viewport covering it.
    void Bind() const;
    // Binds the framebuffer and reads it whole into `pixels`: tightly packed
    // RGBA8 rows, bottom row first as GL stores them.
    void ReadPixels(std::vector<uint8_t>& pixels) const;
    // With FRUTTY_SCREENSHOT_DIR set, writes `pixels` (as ReadPixels returns
    // them) there as <name>.png, top row first, to look at; otherwise nothing.
    void SaveScreenshot(const std::string& name, const std::vector<uint8_t>& pixels) const;

private:
    struct State;
    void Open(const std::string& title, bool depthStencil);
    int width_;
    int height_;
    std::unique_ptr<State> state_;
};

} // namespace testing_support
