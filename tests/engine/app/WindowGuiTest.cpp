/*
 * Opens a real window, pushes SDL events into the queue and checks what Window::PumpEvents turns
 * them into. Fingers, keys and text are read from Input; focus changes arrive through a callback,
 * and a quit shows in the return value. The order matters for input: push, PumpEvents, then
 * BeginFrame, and only after that may a test query Input.
 */
#include "engine/app/Window.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::FingerEvent;
using engine::Key;

// Touch positions arrive as fractions of the window, so these sizes fix the expected pixels: (0.5,
// 0.5) becomes (100, 50).
constexpr int WIDTH = 200;
constexpr int HEIGHT = 100;

// Events are injected into SDL's queue, so PumpEvents sees exactly what a
// player's mouse, touch screen and keyboard would produce.
class WindowGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            window.Open({.width = WIDTH, .height = HEIGHT, .resizable = false, .vsync = false}, &error))
            << "needs a display (run under xvfb-run -a): " << error;
        ASSERT_EQ(window.DrawableSize(), glm::ivec2(WIDTH, HEIGHT));
        // Pumping first brings the pending events into the queue, so that the flush can remove
        // them. Otherwise focus events of the opening could mix with those the tests push.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // window-shown and focus noise of the opening
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. A failed ASSERT here leaves only this helper; the test itself runs on,
    // marked as failed.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // the coordinates must go into the member that fits the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Only the scancode is filled in, so the key mapping has to work from that and not from the
    // key symbol.
    static void KeyEvent(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        Push(e);
    }
    void WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = windowId();
        Push(e);
    }
    // Finds the window through the current GL context, so the context must still be current on
    // this thread. Without one the id is 0.
    static Uint32 windowId() {
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        return w ? SDL_GetWindowID(w) : 0;
    }

    engine::Window window;
    engine::Input input;
};

TEST_F(WindowGuiTest, MouseIsFingerZeroAndTouchesAreFingersFromOne) {
    Mouse(SDL_MOUSEMOTION, 5, 5); // hover: not a finger
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 30, 40);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40, 0, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONUP, 50, 60);
    // A touch also arrives as a mouse click; only the touch counts.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID);
    // SDL's own finger ids are arbitrary; the window maps them to slots counted from 1. 77 takes
    // slot 1 and 91 takes slot 2, at (0.25 * 200, 1.0 * 100) = (50, 100).
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 91, 0.25f, 1.0f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 12, 0.0f, 0.0f);  // takes the freed first slot
    Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f); // never went down
    ASSERT_TRUE(window.PumpEvents(input));
    input.BeginFrame(); // pushed events belong to the frame that begins

    struct Expected {
        FingerEvent::Kind kind;
        int finger;
        glm::vec2 position;
    };
    // Seven of the eleven pushed events remain. The hover, the right button, the click made from a
    // touch and the motion of an unknown finger leave no trace.
    const std::vector<Expected> expected = {
        {FingerEvent::Kind::DOWN, 0, {10, 20}},  {FingerEvent::Kind::MOVE, 0, {30, 40}},
        {FingerEvent::Kind::UP, 0, {50, 60}},    {FingerEvent::Kind::DOWN, 1, {100, 50}},
        {FingerEvent::Kind::DOWN, 2, {50, 100}}, {FingerEvent::Kind::UP, 1, {100, 50}},
        {FingerEvent::Kind::DOWN, 1, {0, 0}},
    };
    const auto& got = input.FingerEvents();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].finger, expected[i].finger);
        EXPECT_EQ(got[i].position, expected[i].position);
    }
}

TEST_F(WindowGuiTest, KeysMapAndEscapeOrPhoneBackReportBoth) {
    const struct {
        SDL_Scancode code;
        std::vector<Key> keys;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, {Key::ESCAPE, Key::BACK}},
        {SDL_SCANCODE_AC_BACK, {Key::ESCAPE, Key::BACK}},
        {SDL_SCANCODE_SPACE, {Key::SPACE}},
        {SDL_SCANCODE_RETURN, {Key::RETURN}},
        {SDL_SCANCODE_BACKSPACE, {Key::BACKSPACE}},
        {SDL_SCANCODE_F1, {Key::F1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        KeyEvent(c.code, true);
        ASSERT_TRUE(window.PumpEvents(input));
        input.BeginFrame(); // pushed events belong to the frame that begins
        for (Key key : c.keys) {
            EXPECT_TRUE(input.GetKeyDown(key));
        }
        // Exactly the rows with two keys report BACK; for the others it must stay up.
        EXPECT_EQ(input.GetKeyDown(Key::BACK), c.keys.size() == 2);
        KeyEvent(c.code, false);
        ASSERT_TRUE(window.PumpEvents(input));
        input.BeginFrame(); // pushed events belong to the frame that begins
        EXPECT_FALSE(input.GetKey(c.keys.front()));
        input.EndFrame();
    }
}

TEST_F(WindowGuiTest, TextArrivesOnlyWhileTextInputIsStarted) {
    EXPECT_FALSE(window.TextInputActive()) << "typing must be off until a field asks for it";
    auto typeText = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is never written, so the text stays terminated
        // even if it is cut.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Push(e);
    };
    // Typed while text input is off, so it must be dropped and not kept for the later start.
    typeText("ignored");
    ASSERT_TRUE(window.PumpEvents(input));
    input.BeginFrame(); // pushed events belong to the frame that begins
    EXPECT_EQ(input.TextTyped(), "");
    window.StartTextInput();
    typeText("Pl");
    typeText("\xC3\xA4yer"); // UTF-8 comes in pieces
    ASSERT_TRUE(window.PumpEvents(input));
    input.BeginFrame(); // pushed events belong to the frame that begins
    // Stopping after the pump does not take back text that has already been delivered.
    window.StopTextInput();
    EXPECT_EQ(input.TextTyped(), "Pl\xC3\xA4yer");
}

TEST_F(WindowGuiTest, FocusChangesReachTheCallbackOnceAndQuitEndsTheLoop) {
    std::vector<bool> calls;
    window.SetFocusCallback([&](bool focused) { calls.push_back(focused); });
    // Four events make three calls. Losing focus reports false, minimizing changes nothing more,
    // restoring reports true, and going to the background reports false again.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    ASSERT_TRUE(window.PumpEvents(input));
    input.BeginFrame(); // pushed events belong to the frame that begins
    EXPECT_EQ(calls, (std::vector<bool>{false, true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window.PumpEvents(input));
}

} // namespace
