#include "engine/tween/PathBatch.h"

#include "engine/core/Engine.h"
#include "engine/core/FastMath.h"
#include "engine/tween/TweenClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A vector tween's value, exact at both ends.
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float eased) {
    return eased == 0.0f ? from : eased == 1.0f ? to : from + (to - from) * eased;
}

} // namespace

void PathBatch::OnCreate() {
    Ref<PathBatch> self(this);
    // Each update of the clock is one frame of the batch. The batch kills the
    // clock long before its end, so the call at the end runs only when
    // someone completes the tweens.
    clock_ = Engine::Current()
                 .tweens
                 .DelayedCall(CLOCK_SECONDS,
                              [self] {
                                  if (PathBatch* batch = self.Get()) {
                                      batch->Complete();
                                  }
                              })
                 .OnUpdate([self] {
                     if (PathBatch* batch = self.Get()) {
                         batch->Tick();
                     }
                 })
                 .OnKill([self] {
                     PathBatch* batch = self.Get();
                     if (batch && !batch->Object().IsDestroying()) {
                         batch->GetWorld().Destroy(batch->Object());
                     }
                 })
                 .SetLink(Object().GetLifetime())
                 .SetTarget(&Object());
}

void PathBatch::OnDestroy() {
    clock_.Kill();
}

PathBatch::Span PathBatch::MakeSpan(double at, double length) {
    return {.at = at,
            .length = length,
            .finish = TweenClock::EndOf(length),
            .inverse = length > 0.0 ? static_cast<float>(1.0 / length) : 0.0f};
}

float PathBatch::Progress(const Span& span, double to) {
    if (!TweenClock::Reached(span.at, to)) {
        return -1.0f;
    }
    const double position = std::clamp(to - span.at, 0.0, span.length);
    if (position >= span.finish) {
        return 1.0f;
    }
    // A multiply where the player divides: the end itself is decided above, by the shared rule.
    return std::min(static_cast<float>(position) * span.inverse, 1.0f);
}

void PathBatch::Add(SceneObject& object, const Flight& flight) {
    Item item;
    item.transform = &object.GetTransform();
    item.anchored = flight.anchored;
    item.life = flight.life;
    item.flight = MakeSpan(flight.delay, flight.duration);
    item.end = item.flight.at + item.flight.length;
    item.ease = flight.ease;
    item.turns = flight.turns;
    item.halfTurn = glm::radians(flight.turn) * 0.5f;
    item.scaleCount = std::clamp(flight.scaleCount, 0, MAX_SCALE_CHANGES);
    for (int i = 0; i < item.scaleCount; ++i) {
        const ScaleChange& change = flight.scales[i];
        Scaling& scaling = item.scales[i];
        scaling.span = MakeSpan(change.at, change.length);
        scaling.to = change.to;
        scaling.ease = change.ease;
        scaling.overshoot = change.overshoot;
        item.end = std::max(item.end, scaling.span.at + scaling.span.length);
    }
    // The landing comes when the last tween of the timeline ends.
    item.endFinish = TweenClock::EndOf(item.end);
    item.linger = flight.linger;
    item.lingerFinish = TweenClock::EndOf(flight.linger);
    item.path.Build(flight.waypoints, CatmullRomPath::DEFAULT_RESOLUTION);
    item.path.Map(flight.placedFromWorld);
    live_.push_back(static_cast<uint32_t>(items_.size()));
    items_.push_back(std::move(item));
}

void PathBatch::Tick() {
    // The facility adds the same clamped delta to each tween's clock.
    const double delta = std::max(0.0f, Engine::Current().time.DeltaTime());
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
            if (item.waited >= item.lingerFinish) {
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

void PathBatch::Advance(Item& item, double time) {
    if (!TweenClock::Reached(item.flight.at, time)) {
        return;
    }
    // The tweens of a sequence are stepped to its own time, which stops at its end.
    const bool ending = time >= item.endFinish;
    const double to = ending ? item.end : std::clamp(time, 0.0, item.end);
    Transform& t = *item.transform;
    if (!item.started) {
        // Read when the tweens would start, not when the item was added.
        item.started = true;
        item.turnFrom = t.GetLocalRotation();
    }
    if (!item.flown) {
        const float progress = Progress(item.flight, to);
        const float eased = Easing::Evaluate(item.ease, progress);
        Place(item, item.path.At(eased, item.cursor));
        if (item.turns) {
            Turn(item, eased);
        }
        item.flown = progress >= 1.0f;
    }
    for (int i = 0; i < item.scaleCount; ++i) {
        Scaling& scaling = item.scales[i];
        if (scaling.done) {
            continue;
        }
        const float progress = Progress(scaling.span, to);
        if (progress < 0.0f) {
            continue;
        }
        if (!scaling.started) {
            scaling.started = true;
            scaling.from = t.GetLocalScale();
        }
        const float eased = Easing::Evaluate(scaling.ease, progress, scaling.overshoot);
        t.SetLocalScale(Lerp(scaling.from, glm::vec3(scaling.to), eased));
        scaling.done = progress >= 1.0f;
    }
    item.landed = ending;
}

void PathBatch::Place(Item& item, const glm::vec3& p) {
    Transform& t = *item.transform;
    if (!item.anchored) {
        t.SetLocalPosition(p);
        return;
    }
    *item.anchored = glm::vec2(p);
    glm::vec3 local = t.GetLocalPosition();
    if (local.z != p.z) {
        local.z = p.z;
        t.SetLocalPosition(local);
    }
}

void PathBatch::Turn(Item& item, float eased) {
    // A turn about z alone: Transform::FromEuler of (0, 0, angle) without the two idle axes.
    glm::quat q = item.turnFrom;
    if (eased != 0.0f) {
        const float half = item.halfTurn * eased;
        float s, c;
        SinCos(half, s, c);
        const glm::quat& b = item.turnFrom;
        q = glm::quat(b.w * c - b.z * s, b.x * c + b.y * s, b.y * c - b.x * s, b.z * c + b.w * s);
    }
    item.transform->SetLocalRotation(q);
}

void PathBatch::Complete() {
    Tweens& tweens = Engine::Current().tweens;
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
        Ref<SceneObject> object(item.transform->Object());
        tweens
            .DelayedCall(item.linger,
                         [object] {
                             if (object) {
                                 object->GetWorld().Destroy(*object);
                             }
                         })
            .SetLink(object->GetLifetime());
    }
    live_.clear();
}

} // namespace engine
