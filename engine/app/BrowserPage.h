#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace engine {

// What the game asks of the page it runs in (the browser build only): its
// clock, its animation frames, its visibility, and telling the page's script
// of moments it acts on.
class BrowserPage {
public:
    // Milliseconds since the page started, to a tenth of a millisecond or so.
    static double NowMs();
    // Calls `frame` from every animation frame of the page from now on, and
    // hands the page back to the browser for good: the caller's stack is gone
    // when the first frame runs, so `frame` must own what it uses.
    [[noreturn]] static void RunEachAnimationFrame(std::function<void()> frame);
    // No more frames after the one running.
    static void StopAnimationFrames();
    // The game's canvas in CSS pixels, which the page keeps at the window's size.
    static glm::ivec2 CanvasSize();
    // Called with false when the page is hidden, with true when it shows again.
    static void OnVisibility(std::function<void(bool visible)> changed);
    // Calls `Module[name]()` of the page's script, when the page has one.
    static void Tell(const char* name);
    // Shows `text` in the page's status line, in place of the game.
    static void ShowStatus(const char* text);
};

} // namespace engine
