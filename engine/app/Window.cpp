#include "engine/app/Window.h"

#include "engine/input/Input.h"
#include "engine/ui/Sprite.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <array>

namespace engine {
namespace {

constexpr int MAX_TOUCHES = 10;

void SetWindowIcon(SDL_Window* window, const Sprite& icon) {
    // SDL copies the pixels into the window's property, so the surface may go at once.
    void* pixels = const_cast<uint8_t*>(icon.Pixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon.Width(), icon.Height(), 32,
                                                              icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool focused = true;
    bool mouseHeld = false;
    FocusCallback onFocus;
    EventTap tap;
    // Touch ids of the fingers 1..MAX_TOUCHES, 0 when the slot is free.
    std::array<SDL_FingerID, MAX_TOUCHES> touches{};
    std::array<bool, MAX_TOUCHES> touchUsed{};

    void Deliver(Input& input, const InputEvent& event) const {
        if (tap) {
            tap(event);
        }
        input.Push(event);
    }
    void SetFocused(Input& input, bool now) {
        if (now != focused) {
            focused = now;
            Deliver(input, FocusEvent{now});
            if (onFocus) {
                onFocus(now);
            }
        }
    }
    glm::vec2 MouseToPixels(int x, int y) const {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        const float sx = w > 0 ? static_cast<float>(pw) / w : 1.0f;
        const float sy = h > 0 ? static_cast<float>(ph) / h : 1.0f;
        return {x * sx, y * sy};
    }
    int TouchSlot(SDL_FingerID id, bool assign) {
        for (int i = 0; i < MAX_TOUCHES; ++i) {
            if (touchUsed[i] && touches[i] == id) {
                return i;
            }
        }
        if (assign) {
            for (int i = 0; i < MAX_TOUCHES; ++i) {
                if (!touchUsed[i]) {
                    touchUsed[i] = true;
                    touches[i] = id;
                    return i;
                }
            }
        }
        return -1;
    }
    void Close() {
        if (context) {
            SDL_GL_DeleteContext(context);
            context = nullptr;
        }
        if (window) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {
}

Window::~Window() {
    impl_->Close();
    if (impl_->videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last one out also stops SDL's helpers (its D-Bus connection among them).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

bool Window::Open(const Options& options, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) {
            *error = message;
        }
        impl_->Close();
        return false;
    };
    if (impl_->window) {
        return fail("the window is already open");
    }
    if (!impl_->videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return fail(std::string("no display: ") + SDL_GetError());
        }
        impl_->videoStarted = true;
    }
    SDL_Rect display{};
    if (options.fitDisplay && !options.fullscreen && SDL_GetDisplayBounds(0, &display) == 0 &&
        (options.width > display.w || options.height > display.h)) {
        return fail("a " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    " window does not fit the display, which is " + std::to_string(display.w) + "x" +
                    std::to_string(display.h));
    }
    // Desktop SDL starts with text input on; typing is only wanted in a focused field.
    SDL_StopTextInput();

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Multisampling may be refused by the driver; fall back to none rather than fail.
    for (int samples = options.msaaSamples > 0 ? options.msaaSamples : 0;; samples = 0) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (impl_->window) {
            impl_->context = SDL_GL_CreateContext(impl_->window);
        }
        if (impl_->context || samples == 0) {
            break;
        }
        impl_->Close();
    }
    if (!impl_->window) {
        return fail(std::string("cannot create the window: ") + SDL_GetError());
    }
    if (options.icon) {
        SetWindowIcon(impl_->window, *options.icon);
    }
    if (!impl_->context) {
        return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    if (epoxy_gl_version() < 33) {
        return fail("OpenGL 3.3 or newer is needed, the driver offers " + GlVersion());
    }
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const glm::ivec2 drawable = DrawableSize();
    if (drawable.x > viewport[0] || drawable.y > viewport[1]) {
        return fail("the driver draws at most " + std::to_string(viewport[0]) + "x" +
                    std::to_string(viewport[1]) + " pixels");
    }
    // A display without vsync refuses; frames then simply run unsynchronised.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    impl_->focused = true;
    impl_->mouseHeld = false;
    impl_->touchUsed.fill(false);
    return true;
}

bool Window::IsOpen() const {
    return impl_->window != nullptr;
}

bool Window::PumpEvents(Input& input) {
    Impl& w = *impl_;
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            keepRunning = false;
            break;
        case SDL_WINDOWEVENT:
            if (!w.window || e.window.windowID != SDL_GetWindowID(w.window)) {
                break;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                w.SetFocused(input, false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                w.SetFocused(input, true);
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                keepRunning = false;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            w.SetFocused(input, false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            w.SetFocused(input, true);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive twice, also as mouse events; keep only the touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            w.mouseHeld = down;
            w.Deliver(input, FingerEvent{down ? FingerEvent::Kind::DOWN : FingerEvent::Kind::UP, 0,
                                         w.MouseToPixels(e.button.x, e.button.y)});
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && w.mouseHeld) {
                w.Deliver(input,
                          FingerEvent{FingerEvent::Kind::MOVE, 0, w.MouseToPixels(e.motion.x, e.motion.y)});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const int slot = w.TouchSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) {
                break;
            }
            const glm::ivec2 size = DrawableSize();
            const FingerEvent::Kind kind = e.type == SDL_FINGERDOWN ? FingerEvent::Kind::DOWN
                                           : e.type == SDL_FINGERUP ? FingerEvent::Kind::UP
                                                                    : FingerEvent::Kind::MOVE;
            w.Deliver(input, FingerEvent{kind, slot + 1, {e.tfinger.x * size.x, e.tfinger.y * size.y}});
            if (kind == FingerEvent::Kind::UP) {
                w.touchUsed[slot] = false;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // A held key repeats in a text field, as on any desktop.
            const bool repeat = down && e.key.repeat != 0;
            Key key = Key::OTHER;
            switch (e.key.keysym.scancode) {
            case SDL_SCANCODE_ESCAPE:
            case SDL_SCANCODE_AC_BACK:
                w.Deliver(input, KeyEvent{Key::ESCAPE, down, repeat});
                key = Key::BACK;
                break;
            case SDL_SCANCODE_SPACE:
                key = Key::SPACE;
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                key = Key::RETURN;
                break;
            case SDL_SCANCODE_BACKSPACE:
                key = Key::BACKSPACE;
                break;
            case SDL_SCANCODE_F1:
                key = Key::F1;
                break;
            case SDL_SCANCODE_LEFT:
                key = Key::LEFT;
                break;
            case SDL_SCANCODE_RIGHT:
                key = Key::RIGHT;
                break;
            case SDL_SCANCODE_HOME:
                key = Key::HOME;
                break;
            case SDL_SCANCODE_END:
                key = Key::END;
                break;
            case SDL_SCANCODE_DELETE:
                key = Key::DELETE;
                break;
            case SDL_SCANCODE_LCTRL:
            case SDL_SCANCODE_RCTRL:
                key = Key::CTRL;
                break;
            case SDL_SCANCODE_LSHIFT:
            case SDL_SCANCODE_RSHIFT:
                key = Key::SHIFT;
                break;
            default:
                // Shortcut letters by what the key types, so Ctrl+A selects all on any layout.
                switch (e.key.keysym.sym) {
                case SDLK_a:
                    key = Key::A;
                    break;
                case SDLK_c:
                    key = Key::C;
                    break;
                case SDLK_v:
                    key = Key::V;
                    break;
                case SDLK_x:
                    key = Key::X;
                    break;
                default:
                    break;
                }
                break;
            }
            w.Deliver(input, KeyEvent{key, down, repeat});
            break;
        }
        case SDL_TEXTINPUT:
            if (SDL_IsTextInputActive()) {
                w.Deliver(input, TextEvent{e.text.text});
            }
            break;
        default:
            break;
        }
    }
    return keepRunning;
}

void Window::Present() {
    if (impl_->window) {
        SDL_GL_SwapWindow(impl_->window);
    }
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
    if (impl_->window) {
        SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
    }
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size(0);
    if (impl_->window) {
        SDL_GetWindowSize(impl_->window, &size.x, &size.y);
    }
    return size;
}

void Window::StartTextInput() {
    SDL_StartTextInput();
}

void Window::StopTextInput() {
    SDL_StopTextInput();
}

bool Window::TextInputActive() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

void Window::SetFocusCallback(FocusCallback callback) {
    impl_->onFocus = std::move(callback);
}

void Window::SetEventTap(EventTap tap) {
    impl_->tap = std::move(tap);
}

std::string Window::GlVersion() const {
    if (!impl_->context) {
        return {};
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? version : "";
}

} // namespace engine
