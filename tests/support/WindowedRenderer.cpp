/*
 * Opens a window, builds a renderer on its context only if that succeeded, and reads single pixels
 * back.
 */
#include "tests/support/WindowedRenderer.h"

#include <epoxy/gl.h>

namespace testing_support {

WindowedRenderer::WindowedRenderer(int width, int height) : width_(width), height_(height) {
    if (window_.Open({.width = width, .height = height, .resizable = false, .vsync = false}, &error_)) {
        renderer_ = std::make_unique<engine::Renderer>();
    }
}

WindowedRenderer::~WindowedRenderer() {
    renderer_.reset(); // while its context is still current
}

Rgb WindowedRenderer::Pixel(int x, int y) const {
    unsigned char p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so with a height of 100, y = 0 reads row 99.
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

} // namespace testing_support
