#include "engine/ui/UiPointer.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

namespace {
struct Cached {
    bool valid = false;
    long frame = -1;
    glm::vec2 point{0.0f};
    Ref<SceneObject> hit;
};
Cached cached;
} // namespace

SceneObject* UiPointer::TargetAt(glm::vec2 screenPoint) {
    if (!Engine::Exists()) {
        return UiHitTest::TopmostAt(screenPoint);
    }
    // A panel of the immediate-mode pass over everything: no widget under it is hit.
    if (Engine::Current().touch.Covered()) {
        return nullptr;
    }
    const long frame = Engine::Current().time.FrameCount();
    if (!cached.valid || cached.frame != frame || cached.point != screenPoint) {
        cached.valid = true;
        cached.frame = frame;
        cached.point = screenPoint;
        cached.hit = UiHitTest::TopmostAt(screenPoint);
    }
    return cached.hit.Get();
}

void UiPointer::Invalidate() {
    cached = {};
}

} // namespace engine
