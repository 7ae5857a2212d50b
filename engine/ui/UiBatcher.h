#pragma once

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;
class Gui;
class Canvas;
class SceneObject;
class Image;
class Text;

// Turns widget trees and GUI commands into a UiDrawList, without GL (the UI
// renderer uploads and draws the list; tests read it headless).
//
// Canvases draw by sortOrder (ties in enable order), each tree parents first
// and children in child order. Inactive objects, disabled components and
// subtrees faded to alpha 0 are skipped. Owns the glyph atlas the vertices
// point into.
class UiBatcher {
public:
    // Appends the active canvases of `world`, laid out for a screen of
    // widthPx x heightPx; only those whose sortOrder is above `after` and
    // not above `upTo` (a slice of the frame).
    void AddWorld(World& world, int widthPx, int heightPx, UiDrawList& out, int64_t after = INT64_MIN,
                  int64_t upTo = INT64_MAX);
    // Appends the GUI pass commands (screen pixels).
    void AddGui(const Gui& gui, UiDrawList& out);
    // Text in screen pixels, as the GUI pass draws labels: (x, y) is the
    // top-left corner; wrapped at `width` when it is positive.
    void AddLabel(float x, float y, float width, const std::string& text, int fontSize,
                  const glm::vec4& color, UiDrawList& out);

    GlyphAtlas& Atlas() { return atlas_; }
    // Once per frame, between frames: lets the atlas age and evict pages
    // (invalidates glyph references held from the previous frame).
    void EndFrame() { atlas_.EndFrame(); }

private:
    struct Node {
        glm::mat3 toScreen;
        glm::vec2 size;
        float alpha;
        glm::vec4 clip;
    };
    // Glyphs of layout_ drawn in one colour: raster pixels (y down) times
    // `unit` are local units (y up) from `origin`, mapped by `toScreen`.
    struct GlyphRun {
        int pixelSize;
        int outline;
        float unit;
        glm::mat3 toScreen;
        glm::vec2 origin;
        glm::vec2 snap; // screen pixels
        glm::vec4 color;
        glm::vec4 clip;
    };
    void AddTree(const SceneObject& object, const Node& parent, bool root, UiDrawList& out);
    void AddImage(const Image& image, const Node& node, UiDrawList& out);
    void AddText(const Text& text, const Node& node, UiDrawList& out);
    void AddGlyphs(const GlyphRun& run, UiDrawList& out);

    GlyphAtlas atlas_;
    TextLayout layout_;
    std::vector<Canvas*> canvases_;
    float canvasScale_ = 1.0f;
};

} // namespace engine
