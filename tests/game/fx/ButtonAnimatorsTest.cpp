/*
 * Drives the two button animators through simulated frames and reads the button's x scale after
 * them. YoYoButton is tested by time alone, while AnimatedButton reacts to finger events sent
 * through the input. Both must put the rest scale back when they are interrupted, by disabling the
 * component or by hiding the object.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/AnimatedButton.h"
#include "game/fx/YoYoButton.h"
#include "tests/game/data/GameDataFixture.h"

namespace game {
namespace {

// One button in the middle of a 1080 x 1920 screen (a pixel per canvas unit).
class ButtonAnimatorsTest : public testing::GameDataFixture {
protected:
    ButtonAnimatorsTest() {
        engine::SceneObject& canvas = eng.world.Create("Canvas");
        canvas.Add<engine::Canvas>();
        button = &eng.world.Create("Button", &canvas.GetTransform());
        // Centred on the screen, this covers x 340 to 740 and y 880 to 1040, so the default finger
        // position hits it and {10, 10} misses.
        button->Add<engine::RectTransform>().sizeDelta = {400, 160};
        button->Add<engine::Image>();
        button->Add<engine::Button>();
    }
    float Scale() const { return button->GetTransform().GetLocalScale().x; }
    // Queues the event and runs one frame, so its effect is in place when the call returns.
    void Finger(engine::FingerEvent::Kind kind, glm::vec2 at = {540, 960}) {
        eng.input.PushFinger({kind, 0, at});
        Step();
    }

    engine::SceneObject* button = nullptr;
};

TEST_F(ButtonAnimatorsTest, YoYoPulsesBetweenItsRestScaleAndScaleTo) {
    button->GetTransform().SetLocalScale(glm::vec3(0.8f));
    YoYoButton& pulse = button->Add<YoYoButton>(); // defaults: 1.05 over 0.4 s
    // 24 frames at 60 a second are the 0.4 s of one half of the pulse.
    Step(24);
    EXPECT_FLOAT_EQ(Scale(), 1.05f) << "an absolute target, not 0.8 x 1.05";
    Step(24);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    Step(12);
    EXPECT_GT(Scale(), 0.8f);

    // Disabling must restore the scale at once, before a frame runs; otherwise enabling again
    // could take the half-grown size as the new rest pose.
    pulse.SetEnabled(false); // mid-pulse
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    Step(12);
    EXPECT_FLOAT_EQ(Scale(), 0.8f) << "the pulse stopped";
    pulse.SetEnabled(true);
    EXPECT_EQ(pulse.defaultScale, glm::vec3(0.8f)) << "the rest pose, not a mid-pulse scale";
    Step(24);
    EXPECT_FLOAT_EQ(Scale(), 1.05f);
}

TEST_F(ButtonAnimatorsTest, AnimatedButtonShrinksWhileHeldAndIsWholeAgainOnRelease) {
    button->Add<AnimatedButton>();
    Step();
    Finger(engine::FingerEvent::Kind::DOWN);
    EXPECT_FLOAT_EQ(Scale(), 0.95f);
    Finger(engine::FingerEvent::Kind::UP, {10, 10}); // released off the button: still let go
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    Finger(engine::FingerEvent::Kind::DOWN, {10, 10});
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "a press elsewhere";

    Finger(engine::FingerEvent::Kind::DOWN);
    // No UP event follows here, so hiding the button has to end the press by itself.
    button->SetActive(false); // the panel closes under the finger
    button->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

} // namespace
} // namespace game
