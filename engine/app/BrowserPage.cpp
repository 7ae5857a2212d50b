#include "engine/app/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::function<void()>& FrameHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void(bool)>& VisibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

void RunFrame() {
    FrameHandler()();
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    VisibilityHandler()(!event->hidden);
    return EM_FALSE;
}

} // namespace

double BrowserPage::NowMs() {
    return emscripten_get_now();
}

void BrowserPage::RunEachAnimationFrame(std::function<void()> frame) {
    FrameHandler() = std::move(frame);
    // Rate 0: the browser's animation frames, at the display's own rate.
    emscripten_set_main_loop(RunFrame, 0, EM_TRUE);
    __builtin_unreachable();
}

void BrowserPage::StopAnimationFrames() {
    emscripten_cancel_main_loop();
}

glm::ivec2 BrowserPage::CanvasSize() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    return {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

void BrowserPage::OnVisibility(std::function<void(bool visible)> changed) {
    VisibilityHandler() = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

void BrowserPage::Tell(const char* name) {
    EM_ASM(
        {
            const handler = Module[UTF8ToString($0)];
            if (handler) {
                handler();
            }
        },
        name);
}

void BrowserPage::ShowStatus(const char* text) {
    EM_ASM(
        {
            if (Module.setStatus) {
                Module.setStatus(UTF8ToString($0));
            }
        },
        text);
}

} // namespace engine
