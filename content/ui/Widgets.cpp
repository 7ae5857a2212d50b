#include "content/ui/Widgets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::Canvas& AddCanvasAbove(engine::World& world, const engine::Transform& main, const std::string& name,
                               int offset) {
    engine::SceneObject& object = world.Create(name);
    auto& canvas = object.Add<engine::Canvas>();
    if (const auto* below = main.Object().Get<engine::Canvas>()) {
        canvas.referenceResolution = below->referenceResolution;
        canvas.matchWidthOrHeight = below->matchWidthOrHeight;
        canvas.expand = below->expand;
        canvas.sortOrder = below->sortOrder + offset;
    } else {
        canvas.sortOrder = offset;
    }
    return canvas;
}

engine::SceneObject& AddRect(engine::World& world, engine::Transform& parent, const std::string& name,
                             const RectDef& def) {
    engine::SceneObject& object = world.Create(name, &parent);
    auto& rect = object.Add<engine::RectTransform>();
    rect.anchorMin = def.anchorMin;
    rect.anchorMax = def.anchorMax;
    rect.pivot = def.pivot;
    rect.anchoredPosition = def.position;
    rect.sizeDelta = def.size;
    return object;
}

engine::Image& AddImage(engine::World& world, engine::Transform& parent, const std::string& name,
                        const RectDef& rect, const ImageDef& look) {
    engine::Image& image = AddRect(world, parent, name, rect).Add<engine::Image>();
    image.color = look.color;
    image.shape = look.shape;
    image.cornerRadius = look.cornerRadius;
    image.sprite = look.sprite;
    image.fillAmount = look.fillAmount;
    image.fillMethod = look.fillMethod;
    image.fillOrigin = look.fillOrigin;
    image.preserveAspect = look.preserveAspect;
    image.dropShadow = look.dropShadow;
    image.raycastTarget = look.raycastTarget;
    return image;
}

engine::Text& AddText(engine::World& world, engine::Transform& parent, const std::string& name,
                      const RectDef& rect, const TextDef& def) {
    engine::Text& text = AddRect(world, parent, name, rect).Add<engine::Text>();
    text.text = def.text;
    text.fontSize = def.fontSize;
    text.color = def.color;
    text.outlineWidth = def.outlineWidth;
    text.outlineColor = def.outlineColor;
    text.shadowColor = def.shadowColor;
    text.shadowOffset = def.shadowOffset;
    text.alignment = def.alignment;
    return text;
}

} // namespace content
