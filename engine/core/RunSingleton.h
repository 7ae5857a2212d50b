#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// The registration of a component that lives for the whole run (from its
// OnCreate): the first copy becomes `instance` and keeps its object across
// scene loads; a copy made while a live one exists destroys its own object.
// True for the live copy. A doomed copy still gets this frame's hooks, so
// they should check that it is the live one.
template <class T> bool RegisterRunSingleton(T& component, Ref<T>& instance) {
    if (instance && instance.Get() != &component) {
        component.GetWorld().Destroy(component.Object());
        return false;
    }
    instance = &component;
    component.GetWorld().KeepAcrossLoads(component.Object());
    return true;
}

} // namespace engine
