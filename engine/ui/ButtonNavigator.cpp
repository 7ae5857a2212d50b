#include "engine/ui/ButtonNavigator.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Enabled order, which decides between dialogs on one canvas. Handles, not
// pointers: an engine torn down runs no disable hooks, and the next one (a
// test's) must not find its navigators here.
std::vector<Ref<ButtonNavigator>>& Stack() {
    static std::vector<Ref<ButtonNavigator>> stack;
    return stack;
}

ScreenRect RectOf(const Button& button) {
    const RectTransform* rect = button.Object().Get<RectTransform>();
    return rect ? rect->GetScreenRect() : ScreenRect{};
}

bool OnScreen(const ScreenRect& r, glm::vec2 screen) {
    const glm::vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    return r.width > 0 && r.height > 0 && centre.x >= 0 && centre.y >= 0 && centre.x <= screen.x &&
           centre.y <= screen.y;
}

// The sort order of the canvas the navigator's dialog is drawn with: the
// outermost one above it, since a canvas inside another draws as part of it.
int CanvasOrder(const ButtonNavigator& navigator) {
    const Canvas* outermost = nullptr;
    for (const Transform* t = &navigator.GetTransform(); t; t = t->Parent()) {
        if (const Canvas* canvas = t->Object().Get<Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost ? outermost->sortOrder : 0;
}

} // namespace

ButtonNavigator* ButtonNavigator::Current() {
    std::erase_if(Stack(), [](const Ref<ButtonNavigator>& navigator) { return !navigator; });
    ButtonNavigator* top = nullptr;
    for (const Ref<ButtonNavigator>& navigator : Stack()) {
        if (!top || CanvasOrder(*navigator) >= CanvasOrder(*top)) {
            top = navigator.Get();
        }
    }
    return top;
}

void ButtonNavigator::OnEnable() {
    Stack().emplace_back(this);
    highlighted_ = nullptr;
    movedByPlayer_ = false;
}

void ButtonNavigator::OnDisable() {
    std::erase(Stack(), this);
}

std::vector<Button*> ButtonNavigator::PressableButtons() const {
    const Engine& engine = Engine::Current();
    const glm::vec2 screen(engine.ScreenWidth(), engine.ScreenHeight());
    std::vector<Button*> buttons;
    for (Button* button : Object().GetAllInChildren<Button>()) {
        if (button->IsInteractable() && OnScreen(RectOf(*button), screen)) {
            buttons.push_back(button);
        }
    }
    // Rows a quarter of a button apart count as one row.
    std::stable_sort(buttons.begin(), buttons.end(), [](const Button* a, const Button* b) {
        const ScreenRect ra = RectOf(*a);
        const ScreenRect rb = RectOf(*b);
        const float rowTolerance = std::min(ra.height, rb.height) / 4;
        const float ya = ra.y + ra.height / 2;
        const float yb = rb.y + rb.height / 2;
        if (std::abs(ya - yb) > rowTolerance) {
            return ya < yb;
        }
        return ra.x < rb.x;
    });
    return buttons;
}

void ButtonNavigator::Refresh(const std::vector<Button*>& buttons) {
    if (highlightOnArrow && !movedByPlayer_) {
        highlighted_ = nullptr;
        return;
    }
    const auto pressable = [&buttons](const Button* b) {
        return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end();
    };
    if (!movedByPlayer_ && pressable(defaultButton.Get())) {
        highlighted_ = defaultButton.Get();
    } else if (!pressable(highlighted_.Get())) {
        highlighted_ = buttons.empty() ? nullptr : buttons.front();
        movedByPlayer_ = false;
    }
}

void ButtonNavigator::OnUpdate() {
    Engine& engine = Engine::Current();
    // A text field being typed in owns the keys: a space is a space there.
    if (Current() != this || engine.app.TextInputActive()) {
        return;
    }
    Input& input = engine.input;
    const std::vector<Button*> buttons = PressableButtons();
    Refresh(buttons);
    const bool tab = input.TakeKeyDown(Key::TAB);
    const bool backwards = input.GetKey(Key::SHIFT); // Shift+Tab, as on any desktop
    const bool next = (tab && !backwards) || input.TakeKeyDown(Key::DOWN) || input.TakeKeyDown(Key::RIGHT);
    const bool previous = (tab && backwards) || input.TakeKeyDown(Key::UP) || input.TakeKeyDown(Key::LEFT);
    if (!highlighted_ && highlightOnArrow && (next || previous) && !buttons.empty()) {
        // The first arrow only brings the highlight up.
        movedByPlayer_ = true;
        highlighted_ = buttons.front();
        return;
    }
    Button* highlighted = highlighted_.Get();
    if (!highlighted) {
        return;
    }
    if (next != previous && buttons.size() > 1) {
        const auto at = std::find(buttons.begin(), buttons.end(), highlighted) - buttons.begin();
        const auto count = static_cast<std::ptrdiff_t>(buttons.size());
        highlighted_ = buttons[static_cast<size_t>((at + (next ? 1 : count - 1)) % count)];
        movedByPlayer_ = true;
    }
    if (input.TakeKeyDown(Key::RETURN) || input.TakeKeyDown(Key::SPACE)) {
        highlighted_->Click();
    }
}

void ButtonNavigator::OnGui(Gui& gui) {
    const Button* highlighted = Current() == this ? highlighted_.Get() : nullptr;
    if (!highlighted || !highlighted->IsInteractable()) {
        return;
    }
    const ScreenRect r = RectOf(*highlighted);
    const float scale = static_cast<float>(std::min(gui.ScreenWidth(), gui.ScreenHeight())) / 1080.0f;
    const float w = std::max(2.0f, std::round(highlightWidth * scale));
    const float x = r.x - w;
    const float y = r.y - w;
    const float width = r.width + 2 * w;
    const float height = r.height + 2 * w;
    gui.DrawRect({x, y, width, w}, highlightColor);
    gui.DrawRect({x, y + height - w, width, w}, highlightColor);
    gui.DrawRect({x, y + w, w, height - 2 * w}, highlightColor);
    gui.DrawRect({x + width - w, y + w, w, height - 2 * w}, highlightColor);
}

} // namespace engine
