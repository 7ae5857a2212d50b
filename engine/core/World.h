#pragma once

#include "engine/core/HookList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Collider;
class Gui;

// Builds the content of a template or scene root; registered by content code.
using ObjectBuilder = std::function<void(SceneObject& root)>;

// Owns every scene object and runs their hooks in the frame phases. Objects
// created during a phase join the next pass; destroys are deferred to
// FlushDestroyed() at the end of the frame, so the set of objects iterated by a
// phase never shrinks under it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object, a root of the current scene or a child of `parent`.
    SceneObject& Create(std::string name, Transform* parent = nullptr);
    // A copy of a template: runs its builder again and places the copy at the
    // given world position and rotation (or at the template's own placement).
    SceneObject& Spawn(const SceneObject& templateObject, Transform* parent = nullptr);
    SceneObject& Spawn(const SceneObject& templateObject, Transform* parent, const glm::vec3& position,
                       const glm::quat& rotation);
    // Builds a template object (inactive, outside every scene, no hooks run).
    SceneObject& CreateTemplate(std::string name, ObjectBuilder builder);

    // Deferred to the end of the frame; children go with their parent.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Keeps a root object (the root of `object`) alive across scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // Batches creation: inside, OnCreate/OnEnable wait until the outermost
    // EndBuild, so builders can set designer fields first. Parent-first order.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

    // Lookups over live scene and kept objects (never templates).
    // First component of type T on an object active in the hierarchy.
    template <class T> T* FindFirst() const {
        for (const auto& o : objects_) {
            if (o->ActiveInHierarchy() && !o->IsDestroying()) {
                if (T* t = o->Get<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if ((includeInactive || o->ActiveInHierarchy()) && !o->IsDestroying()) {
                for (const auto& c : o->Components()) {
                    if (auto* t = dynamic_cast<T*>(c.get())) {
                        out.push_back(t);
                    }
                }
            }
        }
        return out;
    }
    // First active object with the tag, or null.
    SceneObject* FindByTag(std::string_view tag) const;
    // First active object with the name, or null.
    SceneObject* FindByName(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }

    // Frame phases, called by Engine::Frame in this order.
    void RunPhysicsStepHooks();
    // Sends OnTriggerEntered to the active components of `receiver`.
    void DispatchTriggerEnter(SceneObject& receiver, Collider& other);
    void RunStarts();
    void RunUpdates();
    void RunAfterUpdates();
    void RunGui(Gui& gui);
    // The renderer's calls around one camera's pass: OnBeforeCameraRender or
    // OnAfterCameraRender on the active components of the camera's object.
    void NotifyCameraRender(SceneObject& cameraObject, Camera& camera, bool before);
    void FlushDestroyed();

    // Destroys every root that belongs to the current scene, at once (scene switch).
    void DestroySceneObjects();

    // Component bookkeeping called by SceneObject/Component.
    void OnComponentAttached(Component& component);
    void OnActivityChanged(Component& component, bool nowActive);

private:
    // Calls `fn` on every live component that may have the per-frame hook
    // `hook` (a Component hook bit), in hook order.
    template <class Fn> void ForEachLiveComponent(unsigned char hook, Fn&& fn);
    static HookList::Order OrderOf(const Component& component);
    HookList& ListOf(unsigned char hook);
    // A component started, active and enabled joins the lists of the hooks
    // it may have; it leaves them all when it stops being so.
    void StartVisiting(Component& component);
    void StopVisiting(Component& component);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
    void Awaken(Component& component);
    void DestroyComponentNow(Component& component);
    SceneObject& NewObject(std::string name, Transform* parent, Residence residence);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::unordered_map<const SceneObject*, ObjectBuilder> templateBuilders_;
    // Per hook (by bit index), the live components that may have it.
    std::array<HookList, Component::PER_FRAME_HOOK_COUNT> hookLists_;
    uint64_t objectsMade_ = 0;
    uint64_t componentsAdded_ = 0;
    int buildDepth_ = 0;
    bool flushing_ = false;
};

} // namespace engine
