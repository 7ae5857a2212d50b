/*
 * Queues draw commands for one frame at a time, multiplying the tint in as each is queued, so a
 * later SetColor leaves earlier commands alone; the tint itself carries over from frame to frame.
 */
#include "engine/ui/Gui.h"

namespace engine {

void Gui::Begin(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    // Must run before the clear, which would destroy the strings and their buffers.
    for (Command& command : commands_) {
        if (command.kind == Command::Kind::LABEL) {
            spareTexts_.push_back(std::move(command.text));
        }
    }
    commands_.clear();
}

void Gui::DrawRect(const ScreenRect& rect, const glm::vec4& color) {
    Command& command = commands_.emplace_back();
    command.kind = Command::Kind::RECT;
    command.rect = rect;
    command.color = color * tint_;
}

void Gui::Label(const ScreenRect& rect, const std::string& text, int fontSize, const glm::vec4& color) {
    Command& command = commands_.emplace_back();
    command.kind = Command::Kind::LABEL;
    command.rect = rect;
    command.color = color * tint_;
    if (!spareTexts_.empty()) {
        command.text = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    command.text.assign(text);
    command.fontSize = fontSize;
}

} // namespace engine
