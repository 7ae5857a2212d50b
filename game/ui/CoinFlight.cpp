#include "game/ui/CoinFlight.h"

#include "engine/core/Engine.h"
#include "engine/core/FastMath.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr double EPSILON = engine::Tweens::TIME_EPSILON;

// The facility's test for the end of a tween `length` long at `position`.
bool Reached(double position, double length) {
    return length <= 0.0 || std::floor((position + EPSILON) / length) >= 1.0;
}

// The least position at which Reached holds (the test is monotonic in the
// position), so that the frame loop compares instead of dividing and still
// ends each tween on the very frame the facility would.
double FinishOf(double length) {
    if (length <= 0.0) {
        return -std::numeric_limits<double>::infinity();
    }
    double position = length - EPSILON;
    while (Reached(position, length)) {
        position = std::nextafter(position, -std::numeric_limits<double>::infinity());
    }
    while (!Reached(position, length)) {
        position = std::nextafter(position, std::numeric_limits<double>::infinity());
    }
    return position;
}

// A vector tween's value, exact at both ends.
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float eased) {
    return eased == 0.0f ? from : eased == 1.0f ? to : from + (to - from) * eased;
}

// The segment from p1 to p2 as c0 + c1 t + c2 t^2 + c3 t^3.
std::array<glm::vec3, 4> CatmullRomCubic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                         const glm::vec3& p3) {
    return {p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
            0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3)};
}

} // namespace

CoinFlight& CoinFlight::Create(engine::World& world, engine::Transform* parent) {
    engine::SceneObject& helper = world.Create("CoinFlight");
    // It needs no per-frame hook (the clock is a tween), so the world's passes may skip it.
    helper.SetActive(false);
    if (parent && parent->Object().GetResidence() == engine::Residence::KEPT) {
        world.KeepAcrossLoads(helper);
    }
    return helper.Add<CoinFlight>();
}

void CoinFlight::OnCreate() {
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    shrinkEase_ = tweens.DefaultEase();
    shrinkOvershoot_ = tweens.DefaultOvershoot();
    engine::Ref<CoinFlight> self(this);
    // Each update of the clock is one frame of the flight. The flight kills
    // the clock long before its end, so the call at the end runs only when
    // someone completes the tweens.
    clock_ = tweens
                 .DelayedCall(CLOCK_SECONDS,
                              [self] {
                                  if (CoinFlight* flight = self.Get()) {
                                      flight->Complete();
                                  }
                              })
                 .OnUpdate([self] {
                     if (CoinFlight* flight = self.Get()) {
                         flight->Tick();
                     }
                 })
                 .OnKill([self] {
                     CoinFlight* flight = self.Get();
                     if (flight && !flight->Object().IsDestroying()) {
                         flight->GetWorld().Destroy(flight->Object());
                     }
                 })
                 .SetLink(Object().GetLifetime())
                 .SetTarget(&Object());
}

void CoinFlight::OnDestroy() {
    clock_.Kill();
}

CoinFlight::Span CoinFlight::MakeSpan(double at, double length) {
    return {.at = at,
            .length = length,
            .finish = FinishOf(length),
            .inverse = length > 0.0 ? static_cast<float>(1.0 / length) : 0.0f};
}

float CoinFlight::Progress(const Span& span, double to) {
    if (span.at > to + EPSILON) {
        return -1.0f;
    }
    const double position = std::clamp(to - span.at, 0.0, span.length);
    if (position >= span.finish) {
        return 1.0f;
    }
    return std::min(static_cast<float>(position) * span.inverse, 1.0f);
}

void CoinFlight::Add(engine::SceneObject& object, const Leg& leg) {
    Item item;
    item.transform = &object.GetTransform();
    item.rect = object.Get<engine::RectTransform>();
    item.life = item.rect ? item.rect->GetLifetime() : object.GetLifetime();

    // The timeline a sequence would hold: the shrink's start is summed in
    // float, and the landing comes when the last tween in it ends.
    item.flight = MakeSpan(leg.delay, leg.duration);
    item.grow = MakeSpan(leg.delay, leg.growTime);
    item.shrink = MakeSpan(std::max(leg.delay + leg.duration - SHRINK_LEAD, 0.0f), SHRINK_TIME);
    item.end = std::max({item.flight.at + item.flight.length, item.grow.at + item.grow.length,
                         item.shrink.at + item.shrink.length});
    item.endFinish = FinishOf(item.end);
    item.size = leg.size;
    item.halfSpin = glm::radians(leg.spin) * 0.5f;
    item.spins = leg.spins;

    // The curve and its arc length are measured in world space, as the path
    // tween does; the cubics are mapped into the space the item is placed in
    // (an affine map keeps a Catmull-Rom curve one), so a frame costs a table
    // step and one cubic, with no walk up the hierarchy.
    const glm::vec3 origin = UIEffects::GetWorldPosition(*item.transform);
    glm::vec2 anchored(0.0f);
    glm::mat2 canvasToAnchored(1.0f);
    glm::mat4 worldToLocal(1.0f);
    if (item.rect) {
        anchored = item.rect->anchoredPosition;
        if (const engine::Transform* parent = item.transform->Parent()) {
            glm::vec2 parentSize;
            glm::mat3 parentToCanvas;
            engine::RectTransform::Resolve(parent->Object(), parentSize, parentToCanvas);
            const glm::mat2 linear{glm::vec2(parentToCanvas[0]), glm::vec2(parentToCanvas[1])};
            // A collapsed parent leaves the anchored position where it is, as SetWorldPosition does.
            canvasToAnchored =
                std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverse(linear) : glm::mat2(0.0f);
        }
    } else if (const engine::Transform* parent = item.transform->Parent()) {
        worldToLocal = parent->WorldToLocal();
    }
    auto toPlaced = [&](const glm::vec3& world) {
        if (item.rect) {
            const glm::vec2 delta = (glm::vec2(world) - glm::vec2(origin)) * UIEffects::WORLD_UNIT;
            return glm::vec3(anchored + canvasToAnchored * delta, world.z);
        }
        return glm::vec3(worldToLocal * glm::vec4(world, 1.0f));
    };

    const glm::vec3 waypoints[] = {origin, leg.middle, leg.finish};
    engine::CatmullRomPath path;
    path.Build(waypoints, PATH_RESOLUTION);
    const std::vector<glm::vec3>& points = path.Points();
    const std::vector<float>& lengths = path.SampleLengths();
    item.samples = static_cast<int>(lengths.size());
    for (int sample = 0; sample < item.samples; ++sample) {
        Sample& at = item.path[sample];
        at.length = lengths[sample];
        at.base = static_cast<float>(sample % PATH_RESOLUTION) / static_cast<float>(PATH_RESOLUTION);
        const float span = sample + 1 < item.samples ? lengths[sample + 1] - lengths[sample] : 0.0f;
        at.rate = span > 0.0f ? 1.0f / (span * static_cast<float>(PATH_RESOLUTION)) : 0.0f;
    }
    item.first = toPlaced(points.front());
    item.last = toPlaced(points.back());
    const int last = path.PointCount() - 1;
    for (int segment = 0; segment < last; ++segment) {
        const glm::vec3& p1 = points[segment];
        const glm::vec3& p2 = points[segment + 1];
        // Past the ends the curve continues straight, as CatmullRomPath mirrors it.
        const glm::vec3 p0 = toPlaced(segment > 0 ? points[segment - 1] : 2.0f * p1 - p2);
        const glm::vec3 p3 = toPlaced(segment + 2 <= last ? points[segment + 2] : 2.0f * p2 - p1);
        item.cubic[segment] = CatmullRomCubic(p0, toPlaced(p1), toPlaced(p2), p3);
    }
    live_.push_back(static_cast<uint32_t>(items_.size()));
    items_.push_back(item);
}

void CoinFlight::Tick() {
    static const double destroyFinish = FinishOf(DESTROY_DELAY);
    // The facility adds the same clamped delta to each tween's clock.
    const double delta = std::max(0.0f, engine::Engine::Current().time.DeltaTime());
    time_ += delta;
    size_t kept = 0;
    for (const uint32_t index : live_) {
        Item& item = items_[index];
        if (!item.life.Alive()) {
            continue;
        }
        if (item.landed) {
            // The wait starts at the update after the landing, as a delayed call made then would.
            item.waited += delta;
            if (item.waited >= destroyFinish) {
                GetWorld().Destroy(item.transform->Object());
                continue;
            }
        } else {
            Advance(item, time_);
        }
        live_[kept++] = index;
    }
    live_.resize(kept);
    if (live_.empty()) {
        clock_.Kill();
    }
}

void CoinFlight::Advance(Item& item, double time) {
    if (item.flight.at > time + EPSILON) {
        return;
    }
    // The tweens of a sequence are stepped to its own time, which stops at its end.
    const bool ending = time >= item.endFinish;
    const double to = ending ? item.end : std::clamp(time, 0.0, item.end);
    engine::Transform& t = *item.transform;
    if (!item.started) {
        // Read when the tweens would start, not when the item was added.
        item.started = true;
        item.growFrom = t.GetLocalScale();
        item.turnFrom = t.GetLocalRotation();
    }
    if (!item.flown) {
        const float progress = Progress(item.flight, to);
        // In-cubic, pinned at both ends as Easing pins it.
        const float eased = progress >= 1.0f ? 1.0f : progress * progress * progress;
        Place(item, PathPoint(item, eased));
        if (item.spins) {
            Turn(item, eased);
        }
        item.flown = progress >= 1.0f;
    }
    if (!item.grown) {
        const float progress = Progress(item.grow, to);
        const float eased = engine::Easing::Evaluate(engine::Ease::IN_OUT_SINE, progress);
        t.SetLocalScale(Lerp(item.growFrom, glm::vec3(item.size), eased));
        item.grown = progress >= 1.0f;
    }
    if (!item.shrunk) {
        const float progress = Progress(item.shrink, to);
        if (progress >= 0.0f) {
            if (!item.shrinking) {
                item.shrinking = true;
                item.shrinkFrom = t.GetLocalScale();
            }
            const float eased = engine::Easing::Evaluate(shrinkEase_, progress, shrinkOvershoot_);
            t.SetLocalScale(Lerp(item.shrinkFrom, glm::vec3(0.0f), eased));
            item.shrunk = progress >= 1.0f;
        }
    }
    item.landed = ending;
}

glm::vec3 CoinFlight::PathPoint(Item& item, float fraction) {
    // CatmullRomPath::At on the mapped cubics: the same sample span and curve parameter.
    if (item.samples <= 1 || !(fraction > 0.0f)) {
        return item.first;
    }
    if (fraction >= 1.0f) {
        return item.last;
    }
    const float distance = fraction * item.path[item.samples - 1].length;
    int next = item.cursor + 1;
    while (next < item.samples && item.path[next].length <= distance) {
        ++next;
    }
    if (next == item.samples) {
        return item.last;
    }
    const int sample = next - 1;
    item.cursor = sample;
    const Sample& at = item.path[sample];
    const std::array<glm::vec3, 4>& c = item.cubic[sample / PATH_RESOLUTION];
    const float t = at.base + (distance - at.length) * at.rate;
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

void CoinFlight::Place(Item& item, const glm::vec3& p) {
    engine::Transform& t = *item.transform;
    if (!item.rect) {
        t.SetLocalPosition(p);
        return;
    }
    item.rect->anchoredPosition = glm::vec2(p);
    glm::vec3 local = t.GetLocalPosition();
    if (local.z != p.z) {
        local.z = p.z;
        t.SetLocalPosition(local);
    }
}

void CoinFlight::Turn(Item& item, float eased) {
    // A turn about z alone: Transform::FromEuler of (0, 0, angle) without the two idle axes.
    glm::quat q = item.turnFrom;
    if (eased != 0.0f) {
        float s, c;
        engine::SinCos(item.halfSpin * eased, s, c);
        const glm::quat& b = item.turnFrom;
        q = glm::quat(b.w * c - b.z * s, b.x * c + b.y * s, b.y * c - b.x * s, b.z * c + b.w * s);
    }
    item.transform->SetLocalRotation(q);
}

void CoinFlight::Complete() {
    engine::Tweens& tweens = engine::Engine::Current().tweens;
    for (const uint32_t index : live_) {
        Item& item = items_[index];
        if (!item.life.Alive()) {
            continue;
        }
        // A landed item's wait completes too; the others land now and wait as usual.
        if (item.landed) {
            GetWorld().Destroy(item.transform->Object());
            continue;
        }
        Advance(item, item.end);
        engine::Ref<engine::SceneObject> object(item.transform->Object());
        tweens
            .DelayedCall(DESTROY_DELAY,
                         [object] {
                             if (object) {
                                 object->GetWorld().Destroy(*object);
                             }
                         })
            .SetLink(object->GetLifetime());
    }
    live_.clear();
}

} // namespace game
