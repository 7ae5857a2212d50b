#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// Screen rectangle in pixels, origin at the top left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The immediate-mode drawing pass: components queue rectangles and labels in
// OnGui; the renderer draws them over everything else. Headless, the queue is
// simply dropped, so OnGui logic runs the same way everywhere.
class Gui {
public:
    struct Command {
        enum class Kind { RECT, LABEL } kind;
        ScreenRect rect;
        glm::vec4 color{1.0f};
        std::string text;
        int fontSize = 0;
    };

    void Begin(int screenWidth, int screenHeight);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    // Tint applied to what is drawn next (alpha multiplies the command's own).
    void SetColor(const glm::vec4& color) { tint_ = color; }
    const glm::vec4& Color() const { return tint_; }

    void DrawRect(const ScreenRect& rect, const glm::vec4& color);
    // Text at the top left of `rect`, font size in pixels.
    void Label(const ScreenRect& rect, const std::string& text, int fontSize, const glm::vec4& color);

    const std::vector<Command>& Commands() const { return commands_; }

private:
    int width_ = 0;
    int height_ = 0;
    glm::vec4 tint_{1.0f};
    std::vector<Command> commands_;
    // Label strings of the previous frame, kept so that steady frames reuse
    // their buffers instead of allocating new ones.
    std::vector<std::string> spareTexts_;
};

} // namespace engine
