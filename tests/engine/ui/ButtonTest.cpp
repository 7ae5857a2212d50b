/*
 * Drives buttons with simulated finger presses and compares the down, up and click events they
 * raise with an expected sequence. The fixture lays out three buttons whose callbacks append to
 * one shared log, so the order of events across buttons can be checked as well as their number. A
 * test sends touches at canvas positions turned into screen positions, then takes the log, which
 * also empties it for the next step. Other tests change interactability, parents or colours around
 * a press, or call the click directly without a touch.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/WidgetTestScene.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Button;
using engine::SceneObject;

// Two buttons side by side ("left", "right") and a third ("top") over the
// inner half of "right"; every callback writes into one log.
class ButtonTest : public WidgetTestScene {
protected:
    // "top" is added after "right", and nothing else here raises it, so the overlap tests depend
    // on this order. In x, "left" spans -500 to -100, "right" 100 to 500 and "top" 100 to 300,
    // which leaves 300 to 500 of "right" uncovered.
    ButtonTest() {
        left = &AddButton("left", {-300, 0});
        right = &AddButton("right", {300, 0});
        top = &AddButton("top", {200, 0}, {200, 200});
    }

    Button& AddButton(const std::string& name, glm::vec2 centre, glm::vec2 size = {400, 200}) {
        SceneObject& object = AddWidget(name.c_str(), centre, size);
        Button& button = object.Add<Button>();
        // The name is captured by value because the parameter is a reference that may not outlive
        // this call, while the callbacks run much later.
        button.onPointerDown.Add([this, name] { log.push_back(name + " down"); });
        button.onPointerUp.Add([this, name] { log.push_back(name + " up"); });
        button.onClick.Add([this, name] { log.push_back(name + " click"); });
        return button;
    }

    // Leaves the log empty, so each expectation sees just the events since the previous one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    Button* left = nullptr;
    Button* right = nullptr;
    Button* top = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ButtonTest, ATapClicksOnlyTheTopmostButtonUnderTheFinger) {
    Tap(Screen({-300, 0}));
    EXPECT_EQ(TakeLog(), (Log{"left down", "left up", "left click"}));

    Tap(Screen({200, 0})); // "top" covers "right" here
    EXPECT_EQ(TakeLog(), (Log{"top down", "top up", "top click"}));

    Tap(Screen({450, 0})); // the part of "right" that "top" leaves free
    EXPECT_EQ(TakeLog(), (Log{"right down", "right up", "right click"}));

    Tap(Screen({0, 600}));
    EXPECT_EQ(TakeLog(), Log{}) << "nothing under the finger";
}

TEST_F(ButtonTest, AnImageInsideAButtonPressesThatButton) {
    // The icon has no Button of its own and sits at the centre of "left", so the hit has to be
    // passed up to the parent.
    SceneObject& icon = AddWidget("icon", {0, 0}, {50, 50}, &left->Object());
    Tap(Screen({-300, 0}));
    EXPECT_EQ(TakeLog(), (Log{"left down", "left up", "left click"}));

    // Passing false keeps the local placement, so the new button lands on the icon's centre at
    // (-300, 0) instead of staying at the canvas centre.
    AddButton("nested", {0, 0}, {50, 50}).Object().GetTransform().SetParent(&icon.GetTransform(), false);
    Tap(Screen({-300, 0}));
    EXPECT_EQ(TakeLog(), (Log{"nested down", "nested up", "nested click"}))
        << "the nearest button owns the hit";
}

TEST_F(ButtonTest, AReleaseAwayFromThePressedButtonIsNoClick) {
    Down(Screen({-300, 0}));
    Move(Screen({0, 600}));
    Up(Screen({0, 600}));
    EXPECT_EQ(TakeLog(), (Log{"left down", "left up"}));

    Down(Screen({-300, 0}));
    Up(Screen({450, 0}));
    EXPECT_EQ(TakeLog(), (Log{"left down", "left up"})) << "released on another button: neither clicks";

    // The last argument is the finger. Finger 2 never pressed anything, so its release must leave
    // the press of finger 1 intact, and the click comes with the second Up.
    Down(Screen({-300, 0}), 1);
    Up(Screen({-300, 0}), 2);
    Up(Screen({-300, 0}), 1);
    EXPECT_EQ(TakeLog(), (Log{"left down", "left up", "left click"})) << "only the pressing finger releases";
}

TEST_F(ButtonTest, NoClickUnlessInteractableAtRelease) {
    SceneObject& panel = engine.world.Create("panel", &canvas->GetTransform());
    auto& group = panel.Add<engine::CanvasGroup>();
    left->GetTransform().SetParent(&panel.GetTransform(), false);

    // A press that was refused logs nothing, while one that was accepted and then disabled still
    // gets its "up" but no click. Hiding the object ends the press without even an "up". The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*before)(Button&, engine::CanvasGroup&); // before the press
        void (*during)(Button&, engine::CanvasGroup&); // between press and release
        Log expected;
    } cases[] = {
        {"plain", nullptr, nullptr, {"left down", "left up", "left click"}},
        {"button not interactable",
         [](Button& b, engine::CanvasGroup&) { b.interactable = false; },
         nullptr,
         {}},
        {"group not interactable",
         [](Button&, engine::CanvasGroup& g) { g.interactable = false; },
         nullptr,
         {}},
        {"group turned off during the press",
         nullptr,
         [](Button&, engine::CanvasGroup& g) { g.interactable = false; },
         {"left down", "left up"}},
        {"button turned off during the press",
         nullptr,
         [](Button& b, engine::CanvasGroup&) { b.interactable = false; },
         {"left down", "left up"}},
        {"hidden during the press",
         nullptr,
         [](Button& b, engine::CanvasGroup&) { b.Object().SetActive(false); },
         {"left down"}},
        {"group lets raycasts through",
         [](Button&, engine::CanvasGroup& g) { g.blocksRaycasts = false; },
         nullptr,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button and one group, so each starts from a full reset. Without it
        // the hidden button would stay hidden into the raycast case, which expects an empty log
        // and would then pass for the wrong reason.
        left->interactable = true;
        left->Object().SetActive(true);
        group.interactable = true;
        group.blocksRaycasts = true;
        if (c.before) {
            c.before(*left, group);
        }
        Down(Screen({-300, 0}));
        if (c.during) {
            c.during(*left, group);
        }
        Up(Screen({-300, 0}));
        EXPECT_EQ(TakeLog(), c.expected);
    }
}

TEST_F(ButtonTest, ClickRunsTheCallbacksOnlyWhenInteractable) {
    EXPECT_TRUE(left->Click());
    EXPECT_EQ(TakeLog(), Log{"left click"});
    left->interactable = false;
    EXPECT_FALSE(left->Click());
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ButtonTest, ACallbackEndsWithItsOwnersLifetime) {
    int calls = 0;
    {
        // The token lives just for this block. The first click counts, and the second comes after
        // the token is gone, so calls stays at 1.
        engine::LifeToken listener;
        left->onClick.Add([&calls] { ++calls; }, listener.Watch());
        left->Click();
    }
    left->Click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(left->onClick.Count(), 1) << "only the fixture's own callback is left";
}

TEST_F(ButtonTest, APressTintsTheImageUntilRelease) {
    engine::Image& image = *left->Get<engine::Image>();
    image.color = {1.0f, 0.5f, 0.25f, 1.0f};
    Down(Screen({-300, 0}));
    EXPECT_TRUE(left->IsPressed());
    EXPECT_EQ(image.color, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f) * left->pressedTint);
    Up(Screen({-300, 0}));
    EXPECT_EQ(image.color, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));

    Down(Screen({-300, 0}));
    // The release must not blindly write back the colour it remembered from before the press, or
    // it would undo this change.
    image.color = {0, 1, 0, 1}; // game code recolours it mid-press
    Up(Screen({-300, 0}));
    EXPECT_EQ(image.color, glm::vec4(0, 1, 0, 1)) << "a colour set during the press stays";
}

} // namespace
