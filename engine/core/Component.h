#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
class Gui;
class Camera;

// Include "engine/core/SceneObject.h" to use the lookup shortcuts.
//
// Base of everything that gives a scene object behaviour. The engine calls the
// hooks below; a component never calls its own hooks.
//
// Order within a frame: OnPhysicsStep (per fixed step) and OnTriggerEntered,
// then OnStart for components not started yet, OnUpdate, tweens, OnAfterUpdate,
// rendering, OnGui, then the deferred destroys. Hooks run in object creation
// order, and within an object in the order its components were added.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // A disabled component keeps its state but gets no per-frame hooks.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool ActiveAndEnabled() const;
    bool Started() const { return started_; }

    Lifetime GetLifetime() const { return life_.Watch(); }

    // Shortcuts to the owning object's lookups.
    template <class T> T* Get() const;
    template <class T> T* GetInParent() const;
    template <class T> T* GetInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

    // Runs `action` once after `seconds` of scaled time (0: at the next tween
    // update) on the current engine's tweens, unless this component is
    // destroyed first. The call dies with the component, so a delayed call
    // that captures it can never reach it dead. Killing the returned handle
    // cancels it.
    Tween After(float seconds, std::function<void()> action) const;

    // Right after the component is added (or, inside a scene or template build,
    // once the whole build is finished, so designer fields are already set).
    virtual void OnCreate() {}
    // Each time the component becomes active and enabled, and the reverse.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the component's first OnUpdate.
    virtual void OnStart() {}
    // The per-frame hooks. Their defaults note that the component has none,
    // so that the world stops visiting it for them: an override must not call
    // the base version.
    virtual void OnUpdate() { unusedHooks_ |= UPDATE_HOOK; }
    virtual void OnAfterUpdate() { unusedHooks_ |= AFTER_UPDATE_HOOK; }
    // Once per fixed physics step of scaled time, before the simulation.
    virtual void OnPhysicsStep() { unusedHooks_ |= PHYSICS_STEP_HOOK; }
    // A collider entered a trigger volume of this object, or this object's
    // collider entered another's trigger; sent to the components of both.
    virtual void OnTriggerEntered(Collider& other) {}
    // The immediate-mode drawing pass; also runs headless (drawing is then discarded).
    virtual void OnGui(Gui& gui) { unusedHooks_ |= GUI_HOOK; }
    // Just before and after a camera on this object renders.
    virtual void OnBeforeCameraRender(Camera& camera) {}
    virtual void OnAfterCameraRender(Camera& camera) {}
    // When the object or component is destroyed, after OnDisable.
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class SceneObject;

    // Bits of the per-frame hooks, for unusedHooks_; also World's hook list indices.
    static constexpr unsigned char UPDATE_HOOK = 1;
    static constexpr unsigned char AFTER_UPDATE_HOOK = 2;
    static constexpr unsigned char PHYSICS_STEP_HOOK = 4;
    static constexpr unsigned char GUI_HOOK = 8;
    static constexpr int PER_FRAME_HOOK_COUNT = 4;

    SceneObject* owner_ = nullptr;
    uint64_t addOrder_ = 0;         // the world's count of components added before this one
    unsigned char unusedHooks_ = 0; // per-frame hooks found to be the defaults
    bool enabled_ = true;
    bool created_ = false;
    bool enableSent_ = false; // OnEnable delivered and not yet balanced by OnDisable
    bool started_ = false;
    bool destroying_ = false;
    LifeToken life_;
};

} // namespace engine
