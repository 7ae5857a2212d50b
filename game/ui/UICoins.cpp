#include "game/ui/UICoins.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/data/Var.h"

#include <charconv>
#include <string>

namespace game {

namespace {

// The integer a counter shows; 0 for anything else (a designer placeholder).
int Shown(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() ? value : 0;
}

} // namespace

void UICoins::OnStart() {
    if (engine::Text* text = coinCount.Get()) {
        text->text = std::to_string(Var::GetPlayerCoins());
    }
}

void UICoins::UpdateCoins() {
    engine::Text* text = coinCount.Get();
    if (!text) {
        return;
    }
    const float from = static_cast<float>(Shown(text->text));
    const float to = static_cast<float>(Var::GetPlayerCoins());
    // The new roll takes over from where the shown number is; the old one must stop writing.
    roll_.Kill();
    engine::Ref<engine::Text> target = text;
    roll_ = engine::Engine::Current()
                .tweens
                .Value(from, to, ROLL_TIME,
                       [target](float value) {
                           if (target) {
                               target->text = std::to_string(engine::RoundToInt(value));
                           }
                       })
                .SetLink(text->GetLifetime())
                .SetTarget(&text->Object());
}

} // namespace game
