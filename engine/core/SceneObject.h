#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

// Where a root object belongs: to the current scene (gone at the next load),
// kept across loads, or a template (never updated, only read and copied).
enum class Residence { SCENE, KEPT, TEMPLATE };

// A named node of the scene tree with a transform and components. Created and
// destroyed only through World; owned by World.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // Render layer 0..31; cameras draw the layers in their mask.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }
    Lifetime GetLifetime() const { return life_.Watch(); }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Sends OnEnable/OnDisable to every component whose effective state changes,
    // parents before children.
    void SetActive(bool active);

    Residence GetResidence() const;
    bool IsTemplate() const { return GetResidence() == Residence::TEMPLATE; }
    bool IsDestroying() const { return destroying_; }

    // Adds a component; its OnCreate runs at once (or at the end of the
    // current scene/template build) and OnEnable follows if the object is active.
    template <class T, class... Args> T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // First component of type T on this object (enabled or not), or null.
    template <class T> T* Get() const {
        for (const auto& c : components_) {
            if (c->destroying_) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // On this object or the nearest parent that has one.
    template <class T> T* GetInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            if (T* found = t->Object().template Get<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // On this object or a descendant, depth first in child order; inactive
    // descendants only when asked.
    template <class T> T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* found = Get<T>()) {
            return found;
        }
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->Object().template GetInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
                out.push_back(t);
            }
        }
        for (const Transform* child : transform_.Children()) {
            child->Object().CollectInChildren(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);

    World& world_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    uint64_t creationOrder_ = 0;             // the world's count of objects made before this one
    Residence residence_ = Residence::SCENE; // meaningful on roots
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

template <class T> T* Component::Get() const {
    return owner_->Get<T>();
}
template <class T> T* Component::GetInParent() const {
    return owner_->GetInParent<T>();
}
template <class T> T* Component::GetInChildren(bool includeInactive) const {
    return owner_->GetInChildren<T>(includeInactive);
}

} // namespace engine
