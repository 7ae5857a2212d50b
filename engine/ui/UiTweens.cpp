/*
 * Builds tweens that animate single properties of UI components. Nearly all the methods wrap one
 * field in a getter and a setter lambda, hand them to the current engine's tween facility with an
 * end value and a duration, and pass the result through Bind. The lambdas hold raw pointers to the
 * widget, so the lifetime link made in Bind is what keeps them from running on a destroyed
 * component. The Tween is returned by value, so callers can chain further settings such as an
 * ease.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Tweens& UiTweens::Facility() {
    // Looked up on each call rather than cached, so a tween goes to whichever engine is current
    // when it is created.
    return Engine::Current().tweens;
}

// The link follows this one component while the target is its whole object, so a single KillTarget
// on the object reaches tweens bound through different components of it.
Tween UiTweens::Bind(Tween tween, const Component& widget) {
    tween.SetLink(widget.GetLifetime()).SetTarget(&widget.Object());
    return tween;
}

Tween UiTweens::MoveAnchored(RectTransform& rect, glm::vec2 position, float duration) {
    // The lambdas outlive this call and copy the pointer; capturing rect by value would animate a
    // copy of the component.
    RectTransform* r = &rect;
    return Bind(Facility().To([r] { return r->anchoredPosition; },
                              [r](const glm::vec2& p) { r->anchoredPosition = p; }, position, duration),
                rect);
}

// Writes x alone, so it can run beside MoveAnchoredY with a different duration or ease.
// MoveAnchored writes both axes and would compete with it.
Tween UiTweens::MoveAnchoredX(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return Bind(Facility().To([r] { return r->anchoredPosition.x; },
                              [r](float v) { r->anchoredPosition.x = v; }, x, duration),
                rect);
}

Tween UiTweens::MoveAnchoredY(RectTransform& rect, float y, float duration) {
    RectTransform* r = &rect;
    return Bind(Facility().To([r] { return r->anchoredPosition.y; },
                              [r](float v) { r->anchoredPosition.y = v; }, y, duration),
                rect);
}

Tween UiTweens::Resize(RectTransform& rect, glm::vec2 sizeDelta, float duration) {
    RectTransform* r = &rect;
    return Bind(Facility().To([r] { return r->sizeDelta; }, [r](const glm::vec2& s) { r->sizeDelta = s; },
                              sizeDelta, duration),
                rect);
}

Tween UiTweens::MoveAnchoredPath(RectTransform& rect, std::vector<glm::vec3> waypoints, float duration,
                                 int resolution) {
    RectTransform* r = &rect;
    Transform* t = &rect.GetTransform();
    return Bind(Facility().Path([r, t] { return glm::vec3(r->anchoredPosition, t->GetLocalPosition().z); },
                                [r, t](const glm::vec3& p) {
                                    r->anchoredPosition = glm::vec2(p);
                                    glm::vec3 local = t->GetLocalPosition();
                                    // Only z goes to the transform, and only when it changes; the
                                    // local x and y just read are written back as they were.
                                    if (local.z != p.z) {
                                        local.z = p.z;
                                        t->SetLocalPosition(local);
                                    }
                                },
                                std::move(waypoints), duration, resolution),
                rect);
}

// Writes all four channels, so a Fade running on the same image competes with it for alpha.
Tween UiTweens::Color(Image& image, const glm::vec4& color, float duration) {
    Image* i = &image;
    return Bind(
        Facility().To([i] { return i->color; }, [i](const glm::vec4& c) { i->color = c; }, color, duration),
        image);
}

Tween UiTweens::Fade(Image& image, float alpha, float duration) {
    Image* i = &image;
    return Bind(Facility().To([i] { return i->color.a; }, [i](float a) { i->color.a = a; }, alpha, duration),
                image);
}

Tween UiTweens::Fill(Image& image, float fillAmount, float duration) {
    Image* i = &image;
    return Bind(Facility().To([i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, fillAmount,
                              duration),
                image);
}

Tween UiTweens::Color(Text& text, const glm::vec4& color, float duration) {
    Text* t = &text;
    return Bind(
        Facility().To([t] { return t->color; }, [t](const glm::vec4& c) { t->color = c; }, color, duration),
        text);
}

Tween UiTweens::Fade(Text& text, float alpha, float duration) {
    Text* t = &text;
    return Bind(Facility().To([t] { return t->color.a; }, [t](float a) { t->color.a = a; }, alpha, duration),
                text);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Bind(Facility().To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration),
                group);
}

Tween UiTweens::FadeIn(CanvasGroup& group, float duration, float alpha) {
    group.alpha = 0.0f;
    // Fade takes alpha before duration, the reverse of this method; both are floats, so the
    // compiler would not catch a swap.
    return Fade(group, alpha, duration);
}

Tween UiTweens::PopIn(Transform& transform, float duration) {
    // Zeroed before the tween is made, so the start value is 0 whenever it is read.
    transform.SetLocalScale(glm::vec3(0.0f));
    return Facility().Scale(transform, 1.0f, duration).SetEase(Ease::OUT_BACK);
}

} // namespace engine
