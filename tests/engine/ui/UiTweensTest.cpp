/*
 * Starts UI tweens on one widget, advances the engine frame by frame and reads back the component
 * fields the tweens write. The fixture builds the widget and keeps pointers to its components, and
 * the tests share that state through resets of their own. They cover exact landing under several
 * easings, a custom curve, motion along a path, and tweens cut short by a kill or by the widget's
 * destruction.
 */
#include "engine/ui/UiTweens.h"
#include "engine/tween/Curve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/WidgetTestScene.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::Tween;
using engine::UiTweens;

// One widget with every tweened component on it.
class UiTweensTest : public WidgetTestScene {
protected:
    // AddWidget has already put a RectTransform and an Image on the object, so those are looked
    // up, while Text and CanvasGroup are added here.
    UiTweensTest() : widget(AddWidget("widget", {10, 20}, {100, 50})) {
        rect = widget.Get<engine::RectTransform>();
        image = widget.Get<engine::Image>();
        text = &widget.Add<engine::Text>();
        group = &widget.Add<engine::CanvasGroup>();
    }

    engine::SceneObject& widget;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(UiTweensTest, EveryShortcutLandsExactlyOnItsEnd) {
    // Values are widened to vec4 so that one comparison serves all rows: pairs are padded with
    // zeros and single numbers fill all four slots. The one-axis rows also check the other axis:
    // moving x to 91.1 must leave y at 20.
    const struct {
        const char* name;
        std::function<Tween()> start;
        std::function<glm::vec4()> read;
        glm::vec4 end;
    } cases[] = {
        {"anchored position",
         [&] {
             return UiTweens::MoveAnchored(*rect, {-333.3f, 71.7f}, 0.4f);
         },
         [&] { return glm::vec4(rect->anchoredPosition, 0, 0); },
         {-333.3f, 71.7f, 0, 0}},
        {"anchored x",
         [&] { return UiTweens::MoveAnchoredX(*rect, 91.1f, 0.3f); },
         [&] { return glm::vec4(rect->anchoredPosition, 0, 0); },
         {91.1f, 20, 0, 0}},
        {"anchored y",
         [&] { return UiTweens::MoveAnchoredY(*rect, -0.7f, 0.3f); },
         [&] { return glm::vec4(rect->anchoredPosition, 0, 0); },
         {10, -0.7f, 0, 0}},
        {"size",
         [&] {
             return UiTweens::Resize(*rect, {123.4f, 0.1f}, 0.25f);
         },
         [&] { return glm::vec4(rect->sizeDelta, 0, 0); },
         {123.4f, 0.1f, 0, 0}},
        {"image colour",
         [&] {
             return UiTweens::Color(*image, {0.1f, 0.7f, 0.3f, 0.9f}, 0.5f);
         },
         [&] { return image->color; },
         {0.1f, 0.7f, 0.3f, 0.9f}},
        {"image alpha",
         [&] { return UiTweens::Fade(*image, 0.33f, 0.5f); },
         [&] { return image->color; },
         {1, 1, 1, 0.33f}},
        {"fill", [&] { return UiTweens::Fill(*image, 0.37f, 0.5f); },
         [&] { return glm::vec4(image->fillAmount); }, glm::vec4(0.37f)},
        {"text colour",
         [&] {
             return UiTweens::Color(*text, {0.9f, 0.2f, 0.6f, 0.4f}, 0.2f);
         },
         [&] { return text->color; },
         {0.9f, 0.2f, 0.6f, 0.4f}},
        {"text alpha",
         [&] { return UiTweens::Fade(*text, 0.0f, 0.2f); },
         [&] { return text->color; },
         {0.2f, 0.2f, 0.2f, 0.0f}},
        {"group alpha", [&] { return UiTweens::Fade(*group, 0.61f, 0.7f); },
         [&] { return glm::vec4(group->alpha); }, glm::vec4(0.61f)},
    };
    const Ease eases[] = {Ease::LINEAR, Ease::OUT_BACK, Ease::IN_OUT_ELASTIC};
    for (const auto& c : cases) {
        for (Ease ease : eases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(engine::Easing::Name(ease)));
            // All rows share one widget, and the previous tween left its field at the end value.
            // Without this reset the halfway check could start from the end, and the alpha rows
            // would find the wrong colour channels.
            rect->anchoredPosition = {10, 20};
            rect->sizeDelta = {100, 50};
            image->color = glm::vec4(1.0f);
            image->fillAmount = 1.0f;
            text->color = {0.2f, 0.2f, 0.2f, 1.0f};
            group->alpha = 1.0f;
            const glm::vec4 before = c.read();
            Tween tween = c.start().SetEase(ease);
            const float duration = tween.Duration();
            Run(duration * 0.5f);
            EXPECT_NE(c.read(), before) << "moving halfway";
            // The extra frame carries the tween past its end even if half the duration is not a
            // whole number of frames.
            Run(duration * 0.5f + FRAME);
            EXPECT_EQ(c.read(), c.end);
            EXPECT_FALSE(tween.IsActive());
        }
    }
}

TEST_F(UiTweensTest, ADesignerCurveEasesAWidgetTween) {
    // Overshoots to 150% halfway, then settles on the end.
    const engine::Curve curve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    rect->anchoredPosition = {0, 0};
    UiTweens::MoveAnchoredX(*rect, 100.0f, 1.0f).SetEase(curve);
    Run(0.5f);
    // The distance of 100 times the curve's peak of 1.5 gives 150.
    EXPECT_NEAR(rect->anchoredPosition.x, 150.0f, 0.5f);
    Run(0.5f + FRAME);
    EXPECT_EQ(rect->anchoredPosition.x, 100.0f);
}

TEST_F(UiTweensTest, APathPassesThroughEveryPointAndLandsOnTheLast) {
    rect->anchoredPosition = {0, 0};
    const std::vector<glm::vec3> points = {{300, 400, 0}, {-200, 800, 50}, {100, 1200, 0}};
    const float duration = 2.0f;
    UiTweens::MoveAnchoredPath(*rect, points, duration).SetEase(Ease::LINEAR);
    std::vector<float> closest(points.size(), std::numeric_limits<float>::max());
    float longestStep = 0.0f;
    glm::vec3 previous(0.0f);
    for (int frame = 0; frame < static_cast<int>(duration / FRAME) + 2; ++frame) {
        engine.Frame(FRAME);
        // The path is three-dimensional but anchoredPosition has only x and y, so depth is read
        // from the transform's local z.
        const glm::vec3 at(rect->anchoredPosition, widget.GetTransform().GetLocalPosition().z);
        longestStep = std::max(longestStep, glm::length(at - previous));
        previous = at;
        for (size_t i = 0; i < points.size(); ++i) {
            closest[i] = std::min(closest[i], glm::length(at - points[i]));
        }
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // A frame rarely falls exactly on a point. If the path crosses the point between two
        // frames, the nearer one is at most about half a step away, so half the longest step is
        // the bound, with 0.01 for rounding.
        EXPECT_LE(closest[i], longestStep * 0.5f + 0.01f) << "point " << i;
    }
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, 1200));
    EXPECT_EQ(widget.GetTransform().GetLocalPosition().z, 0.0f);

    // The coin flight: in-cubic, resolution 10, lands exactly too.
    UiTweens::MoveAnchoredPath(*rect, {{0, 0, 0}, {-540, -960, 0}}, 0.8f, 10).SetEase(Ease::IN_CUBIC);
    Run(0.8f + FRAME);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-540, -960));
}

TEST_F(UiTweensTest, TweensDieWithTheirWidgetAndStopByTheirObject) {
    Tween fade = UiTweens::Fade(*image, 0.0f, 1.0f);
    Tween move = UiTweens::MoveAnchored(*rect, {500, 500}, 1.0f);
    // The image's fade and the rect's move both count under the object that owns the components,
    // hence 2.
    EXPECT_EQ(engine.tweens.KillTarget(widget), 2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());

    bool completed = false;
    Tween grow = UiTweens::Resize(*rect, {900, 900}, 1.0f).OnComplete([&] { completed = true; });
    Run(0.2f);
    // The tween is only 0.2 s into its 1 s here, so the later run would reach its end and call
    // OnComplete if destruction did not cancel it.
    engine.world.Destroy(widget);
    Run(1.0f); // would write into the destroyed widget if it lived on
    EXPECT_FALSE(grow.IsActive());
    EXPECT_FALSE(completed);
}

} // namespace
