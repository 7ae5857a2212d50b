#pragma once

namespace engine {

class World;
class Gui;
struct RenderSettings;

// What the frame loop asks of a display: draw the scene (3D, then the UI
// canvases) and, after the GUI pass, its commands. Headless runs have none.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderScene(World& world, const RenderSettings& settings, int width, int height) = 0;
    virtual void RenderGui(const Gui& gui, int width, int height) = 0;
};

} // namespace engine
