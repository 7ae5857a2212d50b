#pragma once

#include "engine/core/FrameRenderer.h"
#include "engine/render/ScreenTint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Gui;
class World;
struct RenderSettings;

// Draws the 3D scene with OpenGL 3.3 core, then hands the frame to the overlays
// (the UI canvases, then the GUI pass). Create, use and destroy it with its GL
// context current; it draws into whatever framebuffer is bound (the window's
// back buffer normally).
//
// Cameras marked drawOverUi are drawn after the overlay, the rest before it.
// With a layered overlay, each drawOverUi camera is drawn between the
// canvases of sort orders up to its overlaySortOrder and the later ones.
// Per camera (enabled, on an active object, by increasing depth): the
// camera's object gets OnBeforeCameraRender, the viewport is cleared as the
// camera says, every visible MeshRenderer of that world on a layer in the mask
// is drawn (opaque near to far, then environment spheres on the far plane,
// filling what no object covers, then transparent far to near), and the object gets
// OnAfterCameraRender. The fog is read after the before-hooks, so a hook may
// switch it off for its camera. Steady frames do not allocate.
class Renderer : public FrameRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
    };

    Renderer();
    // Releases the GPU copies of all meshes (they upload again if drawn later).
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False if a shader failed to build (logged once); frames are then only cleared.
    bool Ready() const;

    // Draws the cameras of `world` into a width x height pixel frame, then the overlay.
    void Render(World& world, const RenderSettings& settings, int width, int height);

    // Runs after the 3D pass of each frame, with the frame size in pixels (the UI canvases).
    using Overlay = std::function<void(int width, int height)>;
    void SetOverlay(Overlay overlay);
    // Runs from RenderGui with the commands of the GUI pass.
    // An overlay that draws a slice of the canvases: those whose sortOrder
    // is above `after` and not above `upTo`. Called in increasing slices
    // that together cover every order, the first one with `after` at
    // LOWEST_ORDER. When set, it replaces the plain overlay.
    using LayeredOverlay = std::function<void(int width, int height, int64_t after, int64_t upTo)>;
    static constexpr int64_t LOWEST_ORDER = INT64_MIN;
    static constexpr int64_t HIGHEST_ORDER = INT64_MAX;
    void SetLayeredOverlay(LayeredOverlay overlay);
    using GuiOverlay = std::function<void(const Gui& gui, int width, int height)>;
    void SetGuiOverlay(GuiOverlay overlay);
    // What the canvases of sort orders up to `upTo` (the overlay's first
    // slice) do to every pixel of the 3D under them in a width x height
    // frame. Asked before the cameras under the interface are drawn: when
    // the tint hides everything (a full-screen opaque panel) they are
    // skipped, hooks and all, as nothing of them would show; otherwise they
    // draw with the tint applied (a dimmer the overlay then leaves out).
    using InterfaceTint = std::function<ScreenTint(int width, int height, int64_t upTo)>;
    void SetInterfaceTint(InterfaceTint query);

    // The frame loop's view of this renderer.
    void RenderScene(World& world, const RenderSettings& settings, int width, int height) override;
    void RenderGui(const Gui& gui, int width, int height) override;

    // Has the driver compile the scene programs for every blend and depth
    // state the scene draws with, by draws that cover no pixel: a software
    // rasteriser compiles on a program's first draw in a state, which would
    // otherwise fall on the first frame of the first scene with 3D in it.
    // Call it after a frame's drawing and before its buffer swap; the GL
    // state it changes is put back. Takes a step only while one as long as
    // the last fits in `budgetMs`; true while steps remain.
    bool WarmUp(double budgetMs);

    // Writes the frame drawn so far (the last Render's size, read from the
    // bound framebuffer) as an RGB PNG. Call it after the frame's drawing and
    // before the window presents it: a presented back buffer is undefined.
    // Returns false (and logs) when nothing was rendered or the file cannot be written.
    bool SaveScreenshot(const std::string& pngPath);

    const Stats& LastStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
