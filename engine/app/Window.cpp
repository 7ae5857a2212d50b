#include "engine/app/Window.h"

#include "engine/app/WindowFit.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Sprite.h"

#include "engine/render/Gl.h"
#include <SDL2/SDL.h>

#include <array>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr int MAX_TOUCHES = 10;
// A stick counts as an arrow past half way and lets go below a quarter, so
// that a stick resting near the threshold does not flicker.
constexpr int STICK_PRESS = 16384;
constexpr int STICK_RELEASE = 8192;
// How many event pumps (about two seconds of frames) the desktop gets to
// tell the window's borders.
constexpr int FRAME_FIT_TRIES = 120;

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The display whose bounds hold the whole rectangle, or -1.
int DisplayHolding(const SDL_Rect& rect) {
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && rect.x >= bounds.x && rect.y >= bounds.y &&
            rect.x + rect.w <= bounds.x + bounds.w && rect.y + rect.h <= bounds.y + bounds.h) {
            return display;
        }
    }
    return -1;
}

std::optional<Key> ControllerKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::RETURN;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::ESCAPE;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::PAUSE;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::RIGHT;
    default:
        return std::nullopt;
    }
}

std::optional<Key> KeyboardKey(const SDL_Keysym& keysym) {
    switch (keysym.scancode) {
    case SDL_SCANCODE_SPACE:
        return Key::SPACE;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::RETURN;
    case SDL_SCANCODE_BACKSPACE:
        return Key::BACKSPACE;
    case SDL_SCANCODE_F1:
        return Key::F1;
    case SDL_SCANCODE_TAB:
        return Key::TAB;
    case SDL_SCANCODE_UP:
        return Key::UP;
    case SDL_SCANCODE_DOWN:
        return Key::DOWN;
    case SDL_SCANCODE_LEFT:
        return Key::LEFT;
    case SDL_SCANCODE_RIGHT:
        return Key::RIGHT;
    case SDL_SCANCODE_HOME:
        return Key::HOME;
    case SDL_SCANCODE_END:
        return Key::END;
    case SDL_SCANCODE_DELETE:
        return Key::DELETE;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return Key::CTRL;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return Key::SHIFT;
    default:
        break;
    }
    // Shortcut letters by what the key types, so Ctrl+A selects all on any layout.
    switch (keysym.sym) {
    case SDLK_a:
        return Key::A;
    case SDLK_c:
        return Key::C;
    case SDLK_v:
        return Key::V;
    case SDLK_x:
        return Key::X;
    default:
        return std::nullopt;
    }
}

void SetWindowIcon(SDL_Window* window, const Sprite& icon) {
    // SDL copies the pixels into the window's property, so the surface may go at once.
    void* pixels = const_cast<uint8_t*>(icon.Pixels().data());
    // The surface borrows the sprite's memory, and freeing it leaves those pixels alone. A row is
    // width * 4 bytes, 256 for an icon 64 pixels wide. If no surface can be made, the window
    // simply goes without the icon.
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
    bool controllersStarted = false;
    bool focused = true;
    bool fullscreen = false;
    // The window's own place, kept while it is in full screen.
    SDL_Rect windowed{};
    struct Controller {
        SDL_GameController* handle = nullptr;
        SDL_JoystickID id = -1;
        int stickX = 0; // -1, 0 or 1: which arrow the left stick holds
        int stickY = 0;
    };
    std::vector<Controller> controllers;
    // The area the window's frame must fit once the desktop tells its borders.
    struct FrameFit {
        SDL_Rect area{};
        bool placed = false;
        int triesLeft = 0;
    } frameFit;
    // True between press and release of the left button; motion is forwarded only then, so
    // hovering produces no finger events.
    bool mouseHeld = false;
    FocusCallback onFocus;
    EventTap tap;
    // Touch ids of the fingers 1..MAX_TOUCHES, 0 when the slot is free.
    std::array<SDL_FingerID, MAX_TOUCHES> touches{};
    // Tells whether a slot is taken. A released slot keeps its old id in `touches`, so lookups
    // must test this flag as well.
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
            Log::Debug(now ? "app: the window has the focus again" : "app: the window lost the focus");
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
    void DeliverKey(Input& input, Key key, bool down) const {
        if (key == Key::ESCAPE) {
            Deliver(input, KeyEvent{Key::ESCAPE, down, false});
            key = Key::BACK;
        }
        Deliver(input, KeyEvent{key, down, false});
    }
    void AddController(int deviceIndex) {
        if (SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex)) {
            controllers.push_back({handle, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle))});
        }
    }
    void RemoveController(SDL_JoystickID id) {
        std::erase_if(controllers, [id](const Controller& c) {
            if (c.id == id) {
                SDL_GameControllerClose(c.handle);
            }
            return c.id == id;
        });
    }
    // Turns a stick's position into arrow presses and releases.
    void StickMoved(Input& input, SDL_JoystickID id, Uint8 axis, Sint16 value) {
        for (Controller& c : controllers) {
            if (c.id != id || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) {
                continue;
            }
            const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
            int& held = horizontal ? c.stickX : c.stickY;
            int now = held;
            if (value >= STICK_PRESS) {
                now = 1;
            } else if (value <= -STICK_PRESS) {
                now = -1;
            } else if (value > -STICK_RELEASE && value < STICK_RELEASE) {
                now = 0;
            }
            if (now == held) {
                return;
            }
            const Key negative = horizontal ? Key::LEFT : Key::UP;
            const Key positive = horizontal ? Key::RIGHT : Key::DOWN;
            if (held != 0) {
                DeliverKey(input, held < 0 ? negative : positive, false);
            }
            if (now != 0) {
                DeliverKey(input, now < 0 ? negative : positive, true);
            }
            held = now;
        }
    }
    // The desktop's title bar and borders come on top of the window's size,
    // and are known only once the window is up: shrink it (in its shape)
    // until the whole frame fits the area, and centre it there unless it
    // was placed.
    // Returns false while the borders are not known yet.
    bool FitFrameInto(const SDL_Rect& area, bool placed) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
            top + left + bottom + right == 0) {
            return false;
        }
        glm::ivec2 size(0);
        SDL_GetWindowSize(window, &size.x, &size.y);
        const glm::ivec2 inside(area.w - left - right, area.h - top - bottom);
        const WindowFit fit = WindowFit::For(inside, size);
        if (fit.fits && fit.shrunk) {
            SDL_SetWindowSize(window, fit.size.x, fit.size.y);
            if (!placed) {
                SDL_SetWindowPosition(window, area.x + left + (inside.x - fit.size.x) / 2,
                                      area.y + top + (inside.y - fit.size.y) / 2);
            }
        }
        return true;
    }
    void RememberWindowedPlace() {
        if (window && !fullscreen &&
            !(SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        }
    }
    void Close() {
        for (const Controller& c : controllers) {
            SDL_GameControllerClose(c.handle);
        }
        controllers.clear();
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
    if (impl_->controllersStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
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
    if (const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        driver != "x11" && driver != "wayland" && driver != "emscripten" && !SDL_getenv("SDL_VIDEODRIVER")) {
        // SDL found no desktop (nor page) and fell back to a driver that shows nothing.
        const char* name = SDL_getenv("DISPLAY");
        return fail(std::string("no display: ") +
                    (name ? std::string("no X server answers at ") + name : "none found"));
    }
    // A controller plugged in later is announced by an event; without the
    // subsystem (no udev, say) the keyboard still plays.
    if (!impl_->controllersStarted && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        impl_->controllersStarted = true;
    }

    int width = options.width;
    int height = options.height;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    std::optional<SDL_Rect> fitArea;
    if (options.fitDisplay) {
        const SDL_Rect asked{options.position ? options.position->x : 0,
                             options.position ? options.position->y : 0, width, height};
        const int held = options.position ? DisplayHolding(asked) : -1;
        const int display = held >= 0 ? held : 0;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
            const WindowFit fit = WindowFit::For(
                {usable.w, usable.h},
                width > 0 && height > 0 ? std::optional(glm::ivec2(width, height)) : std::nullopt);
            if (!fit.fits) {
                return fail("no window fits the display, whose free area is " + SizeText(usable.w, usable.h));
            }
            if (fit.shrunk) {
                Log::Write("app: a " + SizeText(width, height) +
                           " window does not fit the display's free area of " + SizeText(usable.w, usable.h) +
                           "; opening it at " + SizeText(fit.size.x, fit.size.y));
            }
            width = fit.size.x;
            height = fit.size.y;
            fitArea = usable;
        }
    }
    if (options.position && DisplayHolding({options.position->x, options.position->y, width, height}) >= 0) {
        x = options.position->x;
        y = options.position->y;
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
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_ES_CONTEXT ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            GL_ES_CONTEXT ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl_->window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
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
    if (!GlContextSufficient()) {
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
    impl_->frameFit = {};
    if (fitArea && !options.fullscreen) {
        impl_->frameFit = {*fitArea, x != SDL_WINDOWPOS_CENTERED, FRAME_FIT_TRIES};
    }
    impl_->focused = true;
    impl_->fullscreen = options.fullscreen;
    impl_->windowed = {x, y, width, height};
    if (!options.fullscreen) {
        impl_->RememberWindowedPlace();
    }
    impl_->mouseHeld = false;
    impl_->touchUsed.fill(false);
    return true;
}

bool Window::IsOpen() const {
    return impl_->window != nullptr;
}

bool Window::PumpEvents(Input& input) {
    Impl& w = *impl_;
    if (w.frameFit.triesLeft > 0) {
        const bool done = !w.fullscreen && w.FitFrameInto(w.frameFit.area, w.frameFit.placed);
        w.frameFit.triesLeft = done || w.fullscreen ? 0 : w.frameFit.triesLeft - 1;
    }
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
            } else if (e.window.event == SDL_WINDOWEVENT_MOVED ||
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                w.RememberWindowedPlace();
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
            const SDL_Scancode code = e.key.keysym.scancode;
            const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
            if (code == SDL_SCANCODE_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
                if (down && e.key.repeat == 0) {
                    SetFullscreen(!w.fullscreen);
                }
                break;
            }
            // A held key repeats in a text field, as on any desktop.
            const bool repeat = down && e.key.repeat != 0;
            if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
                w.Deliver(input, KeyEvent{Key::ESCAPE, down, repeat});
                w.Deliver(input, KeyEvent{Key::BACK, down, repeat});
                break;
            }
            w.Deliver(input, KeyEvent{KeyboardKey(e.key.keysym).value_or(Key::OTHER), down, repeat});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            w.AddController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            w.RemoveController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const std::optional<Key> key = ControllerKey(e.cbutton.button)) {
                w.DeliverKey(input, *key, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            w.StickMoved(input, e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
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

// Size in pixels, the unit of viewports and of the finger events; Size() gives window units
// instead. Both return zero without a window.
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

void Window::SetFullscreen(bool fullscreen) {
    Impl& w = *impl_;
    if (!w.window || fullscreen == w.fullscreen) {
        return;
    }
    w.RememberWindowedPlace();
    if (SDL_SetWindowFullscreen(w.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Write(std::string("app: cannot switch full screen: ") + SDL_GetError());
        return;
    }
    w.fullscreen = fullscreen;
    if (!fullscreen && w.windowed.w > 0 && w.windowed.h > 0) {
        SDL_SetWindowSize(w.window, w.windowed.w, w.windowed.h);
        SDL_SetWindowPosition(w.window, w.windowed.x, w.windowed.y);
    }
}

bool Window::IsFullscreen() const {
    return impl_->fullscreen;
}

Window::Placement Window::GetPlacement() const {
    const SDL_Rect& r = impl_->windowed;
    return {{r.x, r.y}, {r.w, r.h}, impl_->fullscreen};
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
    // glGetString may return null, from which a std::string must not be built.
    return version ? version : "";
}

} // namespace engine
