#pragma once

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class CanvasGroup;
class Component;
class Image;
class RectTransform;
class Text;
class Transform;
class Tweens;

// Tween shortcuts for widgets, on the running engine's tween facility. Each
// tween is linked to the widget component it writes (it dies silently with
// it, or with its object) and targets the widget's object, so
// Tweens::KillTarget(object) stops it. Durations are seconds; lengths canvas
// units; colours straight RGBA 0..1. Every ease lands exactly on the end
// value; a designer curve works as the ease too (Tween::SetEase(const Curve&)).
//
//   UiTweens::MoveAnchoredPath(coin, {mid, target}, 0.8f).SetEase(Ease::IN_CUBIC);
class UiTweens {
public:
    // RectTransform::anchoredPosition, whole or one axis.
    static Tween MoveAnchored(RectTransform& rect, glm::vec2 position, float duration);
    static Tween MoveAnchoredX(RectTransform& rect, float x, float duration);
    static Tween MoveAnchoredY(RectTransform& rect, float y, float duration);
    // RectTransform::sizeDelta (the size for point anchors).
    static Tween Resize(RectTransform& rect, glm::vec2 sizeDelta, float duration);
    // Along a Catmull-Rom curve from where the widget is when the tween starts
    // through `waypoints`, at constant speed (arc length measured on
    // `resolution` samples per segment). The points are 3D anchored
    // positions: x and y are anchoredPosition, z is the object's local z
    // (which the layout ignores), so paths planned in 3D keep their shape.
    static Tween MoveAnchoredPath(RectTransform& rect, std::vector<glm::vec3> waypoints, float duration,
                                  int resolution = CatmullRomPath::DEFAULT_RESOLUTION);

    static Tween Color(Image& image, const glm::vec4& color, float duration);
    static Tween Fade(Image& image, float alpha, float duration);
    static Tween Fill(Image& image, float fillAmount, float duration);
    static Tween Color(Text& text, const glm::vec4& color, float duration);
    static Tween Fade(Text& text, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);

    // How a panel comes on: these start from nothing at once (alpha 0, scale
    // 0), so a delay keeps the widget hidden until the tween runs.
    static Tween FadeIn(CanvasGroup& group, float duration, float alpha = 1.0f);
    // Scale 0 to 1, overshooting a little on the way (out-back): a box or a badge popping up.
    static Tween PopIn(Transform& transform, float duration);

private:
    static Tweens& Facility();
    static Tween Bind(Tween tween, const Component& widget);
};

} // namespace engine
