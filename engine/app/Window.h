#pragma once

#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Sprite;

// The game's desktop window with an OpenGL 3.3 core context (a newer core
// context is accepted), and the translation of its events into Input.
// SDL_VIDEODRIVER=offscreen gives a window-less GL context with no X server.
class Window {
public:
    struct Options {
        // Window size in screen coordinates; portrait by default. 0x0 with
        // fitDisplay: the largest portrait window that fits (WindowFit).
        int width = 540;
        int height = 960;
        // Top left in screen coordinates; none, or a place where the window
        // would not lie whole on a display: centred.
        std::optional<glm::ivec2> position;
        bool fullscreen = false; // desktop-sized, borderless
        bool resizable = true;
        bool vsync = true;
        bool hidden = false;
        int msaaSamples = 0; // 0 = no multisampling (software rasterisers pay dearly for it)
        // Shrink a size larger than the display's usable area to fit it, with
        // a log line (a player's window); off for off-screen rendering,
        // which may draw more pixels than any screen has.
        bool fitDisplay = false;
        std::string title = "Frutty Duel";
        // Shown by the desktop in the title bar, task bar and window switcher;
        // none: the desktop's generic icon. Read only while opening.
        std::shared_ptr<const Sprite> icon;
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Where the window is when not in full screen, and whether it is.
    struct Placement {
        glm::ivec2 position{0};
        glm::ivec2 size{0};
        bool fullscreen = false;
    };

    // Opens the window and makes its GL context current. False (with a
    // message in *error) if there is no display, no suitable GL, the size is
    // more than the GL viewport holds or, with fitDisplay, no window fits.
    bool Open(const Options& options, std::string* error);
    bool IsOpen() const;

    // Moves this frame's events into `input`: the left mouse button is
    // finger 0 (moves are reported while it is held), touches are fingers 1..n,
    // positions are in drawable pixels (top left origin); Escape and the phone
    // back key both report Key::ESCAPE and Key::BACK. A game controller,
    // plugged in at any time, reports keys: A is RETURN, B is ESCAPE and
    // BACK, the D-pad and the left stick are the arrows, Start is PAUSE.
    // F11 and Alt+Enter switch full screen here and reach no game code.
    // Returns false once the player closed the window or the system asked
    // the program to quit.
    bool PumpEvents(Input& input);
    // Shows the frame drawn into the back buffer (waits for the display with vsync).
    void Present();

    // Desktop-sized and borderless, or back to the window's own place.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    Placement GetPlacement() const;

    // Size of the GL framebuffer in pixels (larger than Size() on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    // Size in screen coordinates.
    glm::ivec2 Size() const;

    // Text typing (SDL_TEXTINPUT -> Input::PushText) is off until started;
    // start it only while a text field has the focus.
    void StartTextInput();
    void StopTextInput();
    bool TextInputActive() const;

    // Called from PumpEvents with false when the window loses the focus, is
    // minimised or the app goes to the background, and with true when it comes back.
    using FocusCallback = std::function<void(bool focused)>;
    void SetFocusCallback(FocusCallback callback);

    // Sees every event PumpEvents delivers, just before `input` gets it: the
    // platform's input alone, never what game code pushes itself, which is
    // what a recording of a run must keep.
    using EventTap = std::function<void(const InputEvent& event)>;
    void SetEventTap(EventTap tap);

    // The GL version of the context, e.g. "4.5 (Core Profile) Mesa 22.3.6".
    std::string GlVersion() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
