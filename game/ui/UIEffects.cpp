/*
 * Converts between widget and world positions and builds the coin flights and the floating dialog
 * on that conversion. GetWorldPosition and SetWorldPosition share one scale, so a position read
 * from one object can be given to another. flyToObject only spawns the copies and draws their
 * random paths; a single CoinFlight receives each copy with its leg and moves it. The dialog
 * helpers are separate steps: CreateMineDialog makes and places a copy, and AnimateDialog can grow
 * and bob an object.
 */
#include "game/ui/UIEffects.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Eng.h"
#include "game/ui/CoinFlight.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Ref<engine::SceneObject> UIEffects::_mineDialog;

namespace {

// Seconds.
constexpr float MAX_START_DELAY = 0.5f;
constexpr float MIN_FLIGHT = 0.8f;
constexpr float MAX_FLIGHT = 1.2f;
constexpr float MIN_GROW = 0.2f;
constexpr float MAX_GROW = 0.5f;
// World units.
constexpr float MAX_SIDEWAYS = 5.0f;
// With the random sign added, the vertical offset is 2 to 5 units up or down, so the middle point
// stays at least 2 units away from the half-way height.
constexpr float MIN_RISE = 2.0f;
constexpr float MAX_RISE = 5.0f;

constexpr float DIALOG_GROW_TIME = 0.5f;
constexpr float DIALOG_BOB = 0.2f;
constexpr float DIALOG_BOB_TIME = 0.7f;
constexpr float DIALOG_SCALE = 0.0125f;

// Half the time negated; an integer draw of 0 negates.
float RandomSign(float value) {
    return Eng().random.Range(0, 2) == 0 ? -value : value;
}

} // namespace

glm::vec3 UIEffects::GetWorldPosition(const engine::Transform& transform) {
    const engine::RectTransform* rect = transform.Object().Get<engine::RectTransform>();
    if (!rect) {
        return transform.GetPosition();
    }
    // The pivot in the widget's own units: a 200 x 100 widget with pivot (0.5, 0.5) gives (100,
    // 50). If that maps to canvas (540, 960), the result is (5.4, 9.6).
    const glm::vec2 pivot = rect->Size() * rect->pivot;
    const glm::vec2 canvas = engine::UiLayout::Apply(rect->LocalToCanvas(), pivot);
    return {canvas / WORLD_UNIT, transform.GetLocalPosition().z};
}

void UIEffects::SetWorldPosition(engine::Transform& transform, const glm::vec3& position) {
    engine::RectTransform* rect = transform.Object().Get<engine::RectTransform>();
    if (!rect) {
        transform.SetPosition(position);
        return;
    }
    // Move the pivot by the canvas-space difference, seen from the parent's
    // space: the widget's own scale and turn are about the pivot and do not move it.
    glm::mat3 parentToCanvas(1.0f);
    // A widget without a parent keeps the identity matrix, so the canvas difference is applied
    // unchanged.
    if (const engine::Transform* parent = transform.Parent()) {
        glm::vec2 parentSize;
        engine::RectTransform::Resolve(parent->Object(), parentSize, parentToCanvas);
    }
    const glm::vec3 now = GetWorldPosition(transform);
    // Moving from x 5.4 to 6.4 is 100 canvas units; under a parent scaled by 2, anchoredPosition
    // changes by 50.
    const glm::vec2 delta = (glm::vec2(position) - glm::vec2(now)) * WORLD_UNIT;
    // Only the scale and turn are needed, because a translation does not affect a difference.
    const glm::mat2 linear{glm::vec2(parentToCanvas[0]), glm::vec2(parentToCanvas[1])};
    // A parent scaled to zero has no inverse. The widget then keeps its place in x and y, and only
    // z is updated.
    if (std::abs(glm::determinant(linear)) > 1e-12f) {
        rect->anchoredPosition += glm::inverse(linear) * delta;
    }
    glm::vec3 local = transform.GetLocalPosition();
    if (local.z != position.z) {
        local.z = position.z;
        transform.SetLocalPosition(local);
    }
}

void UIEffects::flyToObject(EffectParams param) {
    const engine::SceneObject* source = param.objectTemplate.Get();
    if (!source) {
        return;
    }
    engine::Engine& eng = Eng();
    engine::Random& random = eng.random;
    const int count = std::clamp(param.count, 1, MAX_FLYING);
    // Compares the squared length, so a range of (0, 0) or one within about 0.00001 degrees of it
    // counts as no spin.
    const bool spins = glm::dot(param.rotation, param.rotation) >= 1e-10f;
    CoinFlight& flight = CoinFlight::Create(eng.world, param.parent);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy = eng.world.Spawn(*source, param.parent);
        engine::Transform& t = copy.GetTransform();
        SetWorldPosition(t, param.startPos);
        // Starts invisible; the flight grows it to leg.size after its delay.
        t.SetLocalScale(glm::vec3(0.0f));

        // The draws, in this order: sideways, rise, start delay, flight time, grow time, then the spin.
        const float dx = RandomSign(random.Range(0.0f, MAX_SIDEWAYS));
        const float dy = RandomSign(random.Range(MIN_RISE, MAX_RISE));
        const glm::vec3 p = GetWorldPosition(t);
        CoinFlight::Leg leg;
        // Only y includes half the way to the finish; x stays near the start. With start y 2,
        // finish y 10 and dy 3, the middle lies at 2 + 3 + 4 = 9.
        leg.middle = {p.x + dx + param.xOffset, p.y + dy + (param.finishPos.y - param.startPos.y) * 0.5f,
                      p.z};
        leg.finish = param.finishPos;
        leg.delay = random.Range(0.0f, MAX_START_DELAY);
        leg.duration = random.Range(MIN_FLIGHT, MAX_FLIGHT);
        leg.growTime = random.Range(MIN_GROW, MAX_GROW);
        leg.size = param.size;
        // Spinning takes two more draws per item, so switching it on or off changes the later
        // numbers from the shared random source.
        if (spins) {
            const float sign = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
            leg.spins = true;
            leg.spin = sign * random.Range(param.rotation.x, param.rotation.y);
        }
        flight.Add(copy, leg);
    }
}

engine::Tween UIEffects::AnimateDialog(engine::SceneObject& obj, const glm::vec3& pos,
                                       const glm::vec3& scale) {
    engine::Engine& eng = Eng();
    engine::Transform* t = &obj.GetTransform();
    SetWorldPosition(*t, pos);
    eng.tweens.Scale(*t, scale, DIALOG_GROW_TIME);
    // The first leg runs from pos.y to 0.2 above it and the yoyo returns, so for y 3 the dialog
    // moves between 3.0 and 3.2. The loop has no end and captures a raw pointer, so the link to
    // the object's lifetime must stay.
    return eng.tweens
        .To([t] { return GetWorldPosition(*t).y; },
            [t](float y) {
                // Read afresh on each step so that only y is overwritten and x or z changes made
                // elsewhere survive.
                glm::vec3 position = GetWorldPosition(*t);
                position.y = y;
                SetWorldPosition(*t, position);
            },
            pos.y + DIALOG_BOB, DIALOG_BOB_TIME)
        .SetEase(engine::Ease::IN_OUT_SINE)
        .SetLoops(-1, engine::LoopType::YOYO)
        .SetLink(obj.GetLifetime())
        .SetTarget(&obj);
}

engine::SceneObject* UIEffects::CreateMineDialog(const glm::vec3& position) {
    engine::Engine& eng = Eng();
    // A failed load leaves this empty, so the next call tries again.
    if (!_mineDialog) {
        _mineDialog = eng.resources.LoadTemplate("Prefabs/MinerDialog");
    }
    const engine::SceneObject* source = _mineDialog.Get();
    if (!source) {
        return nullptr;
    }
    engine::SceneObject* canvas = eng.world.FindByTag("WorldCanvas");
    engine::SceneObject& copy = eng.world.Spawn(*source, canvas ? &canvas->GetTransform() : nullptr);
    SetWorldPosition(copy.GetTransform(), position);
    copy.GetTransform().SetLocalScale(glm::vec3(DIALOG_SCALE));
    return &copy;
}

} // namespace game
