#pragma once

#include "engine/render/ScreenTint.h"

#include <cstdint>
#include <memory>

namespace engine {

class World;
class Gui;
class UiBatcher;

// Draws the widget canvases and the GUI pass over the 3D picture with
// OpenGL 3.3: one dynamic vertex buffer, one shader source (shape distance
// field, sprite or glyph texture, colour, clip rect) built as a program per
// kind of widget, premultiplied-alpha blending.
// Steady-state frames do not allocate on the heap.
//
// Needs a current GL context whenever a method is called; GL objects are made
// on first use and released by the destructor (keep the context current
// until then). Depth test, culling and scissor are off while it draws and
// restored afterwards, as are blending and the blend function.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // All active canvases of `world`, laid out for the given framebuffer size.
    void Render(World& world, int widthPx, int heightPx);
    // Only the canvases whose sortOrder is above `after` and not above
    // `upTo`: one slice of a frame drawn in several (3D panels between
    // canvases). The slice whose `after` is INT64_MIN starts the frame.
    void Render(World& world, int widthPx, int heightPx, int64_t after, int64_t upTo);
    // What the canvases of sortOrder up to `upTo` do to every pixel drawn
    // before them (Renderer::SetInterfaceTint): hide it, when they paint
    // the whole screen opaquely (a full-screen plain colour or opaque
    // sprite); or tint it, by the full-screen dimmers among them, which are
    // then left out, so the one who draws the pixels must apply the tint.
    // Lays out that first slice of the frame; the Render call for it, next,
    // draws it without laying it out again.
    ScreenTint TintUnder(World& world, int widthPx, int heightPx, int64_t upTo);
    // The commands of the GUI pass (screen pixels), on top of everything.
    void RenderGui(const Gui& gui, int widthPx, int heightPx);

    // Builds the next interface programs and has the driver compile each
    // for the kinds of texture it will meet, with draws that cover no pixel:
    // a software rasteriser compiles on a program's first draw (5 to 10 ms
    // each), which would otherwise fall on the frame a widget first appears.
    // Call it after a frame's drawing and before its buffer swap: the frame
    // is flushed first, so the compiles overlap its rasterising. Takes a step
    // only while one as long as the last fits in `budgetMs`; true while
    // steps remain.
    bool WarmUp(double budgetMs);

    // Triangles submitted by the last Render/RenderGui call (diagnostics, benchmarks).
    int LastVertexCount() const;
    int LastDrawCalls() const;

    // The CPU side (layout, text, atlas), e.g. to warm glyphs up.
    UiBatcher& Batcher();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
