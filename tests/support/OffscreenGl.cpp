/*
 * Creates a hidden SDL window for its GL context and draws into a framebuffer of its own. The
 * constructor does the whole setup, and tests then check Ready, Bind, draw and read the pixels
 * back. Rows stay in GL's bottom-up order until a screenshot is written.
 */
#include "tests/support/OffscreenGl.h"

#include "engine/render/PngWriter.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace testing_support {

// Null or zero means not created. The destructor relies on this to release only what a setup that
// stopped early had reached.
struct OffscreenGl::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

OffscreenGl::OffscreenGl(int width, int height, const std::string& title, bool depthStencil)
    : width_(width), height_(height), state_(std::make_unique<State>()) {
    Open(title, depthStencil);
}

// Apart from the constructor because a failed assertion has to return early.
void OffscreenGl::Open(const std::string& title, bool depthStencil) {
    // Each ASSERT leaves Open at the first failure, so the later handles keep their empty values.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << "needs a display (run under xvfb-run -a): " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The window's 64 by 64 size has no effect on the tests' pixels, because Bind directs drawing
    // to the framebuffer and sets the viewport to its size.
    state_->window = SDL_CreateWindow(title.c_str(), 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(state_->window, nullptr) << SDL_GetError();
    state_->context = SDL_GL_CreateContext(state_->window);
    ASSERT_NE(state_->context, nullptr) << SDL_GetError();
    glGenFramebuffers(1, &state_->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
    glGenTextures(1, &state_->colour);
    glBindTexture(GL_TEXTURE_2D, state_->colour);
    // A null pointer allocates the texture's storage without uploading pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, state_->colour, 0);
    if (depthStencil) {
        glGenRenderbuffers(1, &state_->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, state_->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        // One renderbuffer serves both depth and stencil through the combined attachment.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  state_->depth);
    }
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

OffscreenGl::~OffscreenGl() {
    // GL objects can be deleted only while their context is current, so they go first, followed by
    // the context, the window and SDL itself.
    if (state_->context) {
        glDeleteFramebuffers(1, &state_->framebuffer);
        glDeleteTextures(1, &state_->colour);
        if (state_->depth) {
            glDeleteRenderbuffers(1, &state_->depth);
        }
        SDL_GL_DeleteContext(state_->context);
    }
    if (state_->window) {
        SDL_DestroyWindow(state_->window);
    }
    SDL_Quit();
}

bool OffscreenGl::Ready() const {
    return state_->context != nullptr;
}

void OffscreenGl::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
    glViewport(0, 0, width_, height_);
}

void OffscreenGl::ReadPixels(std::vector<uint8_t>& pixels) const {
    // Renderers may leave another framebuffer bound after their passes.
    glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
    pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    // Rows must come back without padding: under an alignment of 8, a row of 3 pixels would take
    // 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

void OffscreenGl::SaveScreenshot(const std::string& name, const std::vector<uint8_t>& pixels) const {
    const char* dir = std::getenv("FRUTTY_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        return;
    }
    std::vector<uint8_t> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        // Reverses the row order: with a height of 4, output row 0 comes from input row 3. The
        // pixels must therefore hold the full width * height * 4 bytes.
        std::copy_n(pixels.begin() + (height_ - 1 - y) * row, row, flipped.begin() + y * row);
    }
    engine::PngWriter::Write(std::string(dir) + "/" + name + ".png", width_, height_, 4, flipped.data());
}

} // namespace testing_support
